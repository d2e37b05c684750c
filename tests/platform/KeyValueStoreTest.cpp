/*
 * Checks a key-value store kept in memory and one kept in a SQLite file, first against the
 * behaviour they share, then the file store alone against what can happen to its file. The shared
 * tests are written once and reach each store through a factory carried in the test parameter. The
 * others prepare, damage or lock a file in a temporary folder, open a store on it, and compare
 * bytes, file names and logged errors, or read the file through a second SQLite connection. Stores
 * must be closed before their folder is removed, and the log must outlive both, which the order of
 * declarations ensures.
 */
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/SqliteKeyValueStore.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// A folder of its own for each test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "holdout-store-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs the string's own
        // writable buffer. If it fails, the path stays empty.
        _path = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~TempFolder() {
        // With an error code, a failed removal is ignored instead of being thrown out of the
        // destructor.
        std::error_code error;
        fs::remove_all(_path, error);
    }
    std::string File(const std::string& name) const { return (fs::path(_path) / name).string(); }
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

// A file that cannot be opened reads as an empty string, so callers cannot tell a missing file
// from an empty one.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Compares file contents without printing them.
testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) {
        return testing::AssertionSuccess();
    }
    // The scan ends at the first differing byte, or at the shorter length when one text begins the
    // other: "abc" against "abcd" reports 3.
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) {
        ++at;
    }
    return testing::AssertionFailure() << actual.size() << " bytes against " << expected.size()
                                       << " expected, first difference at " << at;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Files in the folder whose names start with the given text.
std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that does not scan the whole name.
        if (name.rfind(prefix, 0) == 0) {
            found.push_back(entry.path().string());
        }
    }
    // A directory is listed in no particular order. Sorting puts a file ahead of its own "-wal"
    // and "-shm" companions, since their names begin with its name, and callers that take the
    // first entry depend on that.
    std::sort(found.begin(), found.end());
    return found;
}

// ".corrupt-YYYYMMDD-HHMMSS"
bool IsStampedName(const std::string& suffix) {
    const std::string prefix = ".corrupt-";
    // The 15 characters are eight digits, a dash and six digits. With the 9 of the prefix the
    // whole suffix is 24 long, and its second dash sits at index 17.
    if (suffix.size() != prefix.size() + 15 || suffix.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    for (size_t i = prefix.size(); i < suffix.size(); ++i) {
        const bool dash = i == prefix.size() + 8;
        if (dash ? suffix[i] != '-' : (suffix[i] < '0' || suffix[i] > '9')) {
            return false;
        }
    }
    return true;
}

// What a test reads straight from the file, past the store.
std::string Pragma(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string answer;
    // Opened without the create flag, so asking about a missing file does not make one. If the
    // open or the query fails at once, the answer stays empty and the caller's comparison fails.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        // The callback appends the first column of each row, with nothing between rows, and
        // returns 0 to go on to the next one.
        sqlite3_exec(
            db, sql,
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0] != nullptr ? values[0] : "NULL";
                return 0;
            },
            &answer, nullptr);
    }
    // SQLite can hand out a handle even when opening fails, so it is closed on both paths. Closing
    // a null handle does nothing.
    sqlite3_close(db);
    return answer;
}

// The behaviour both stores share, run against each.
struct StoreKind {
    // Also becomes the last part of the test's name, where GoogleTest accepts only letters, digits
    // and underscores.
    const char* name;
    // Takes the test's folder so that a store with a file puts it there. A null result means the
    // store could not be opened.
    std::function<std::unique_ptr<Engine::KeyValueStore>(const TempFolder&)> open;
};

// GoogleTest finds this by the argument's type and uses it in messages. Without it a parameter
// would be printed as raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

class AnyStore : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        _log.SetEcho(false);
        _store = GetParam().open(_folder);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // store without checking it.
        ASSERT_NE(_store, nullptr);
    }
    // Makes a silent log part of every shared test. It runs while the store is still open, so
    // errors logged on closing are not seen here.
    void TearDown() override { EXPECT_TRUE(_log.ErrorLines().empty()) << _log.ErrorLines()[0]; }

    // Members are destroyed from the last to the first: the store closes, its folder is removed,
    // the log scope ends, and only then does the log go. Reordering them could delete the folder
    // under an open database.
    Engine::Log _log;
    Engine::ScopedLog _scope{_log};
    TempFolder _folder;
    std::unique_ptr<Engine::KeyValueStore> _store;
};
} // namespace

TEST_P(AnyStore, AbsentKeysGiveTheDefaults) {
    EXPECT_FALSE(_store->HasKey("Coins"));
    EXPECT_EQ(_store->GetInt("Coins", 0), 0);
    EXPECT_EQ(_store->GetInt("IsMusicOn", 1), 1);
    EXPECT_EQ(_store->GetString("FreeLoot", "0"), "0");
    EXPECT_EQ(_store->GetString("List", "[0, 0, 0]"), "[0, 0, 0]");
}

TEST_P(AnyStore, ValuesReadBackExactly) {
    // The length is given because a string built from the literal alone would end at the zero
    // byte.
    const std::string nul("a\0b", 3);
    // Longer than the largest page SQLite allows, 65536 bytes, so the file store has to spread it
    // over several pages.
    const std::string big(100000, 'x');
    struct Text {
        const char* key;
        std::string value;
    };
    // The last row would break a store that pasted keys or values into its SQL. The empty key is
    // an ordinary key.
    const Text texts[] = {{"Empty", ""},
                          {"List", "[1,0,0]"},
                          {"Unicode", "Üñï €"},
                          {"Nul", nul},
                          {"Big", big},
                          {"", "empty key"},
                          {"'; DROP TABLE prefs; --", "\"); DELETE FROM prefs; --"}};
    for (const Text& text : texts) {
        _store->SetString(text.key, text.value);
    }
    for (const int32_t value : {0, -1, 1, 2147483647, -2147483647 - 1}) {
        _store->SetInt("Int" + std::to_string(value), value);
    }
    // Reading starts only after everything is written, so a write that disturbed another key would
    // show.
    for (const Text& text : texts) {
        EXPECT_TRUE(_store->HasKey(text.key));
        EXPECT_EQ(_store->GetString(text.key, "default"), text.value) << text.key;
    }
    for (const int32_t value : {0, -1, 1, 2147483647, -2147483647 - 1}) {
        // 99 is not among the written values, so a lost one cannot pass for a default.
        EXPECT_EQ(_store->GetInt("Int" + std::to_string(value), 99), value);
    }
}

TEST_P(AnyStore, AKeyHoldsOneKindAtATime) {
    _store->SetInt("Coins", 5);
    // Reading a key as the other kind gives the default, yet the key still counts as present.
    EXPECT_EQ(_store->GetString("Coins", "none"), "none");
    EXPECT_TRUE(_store->HasKey("Coins"));

    _store->SetString("Coins", "5");
    // The text "5" is not converted to a number. It has replaced the integer rather than being
    // stored beside it.
    EXPECT_EQ(_store->GetInt("Coins", -7), -7);
    EXPECT_EQ(_store->GetString("Coins", "none"), "5");

    _store->SetInt("Coins", 6);
    EXPECT_EQ(_store->GetInt("Coins", -7), 6);
    EXPECT_EQ(_store->GetString("Coins", "none"), "none");
}

TEST_P(AnyStore, LastWriteWinsAndDeleteRemoves) {
    _store->SetInt("Coins", 1);
    _store->SetInt("Coins", 2);
    _store->SetString("List", "[0]");
    _store->SetString("List", "[0,1]");
    EXPECT_EQ(_store->GetInt("Coins", 0), 2);
    EXPECT_EQ(_store->GetString("List", ""), "[0,1]");

    _store->DeleteKey("Coins");
    // Deleting a key that was never written must do nothing and log nothing; TearDown would catch
    // an error line.
    _store->DeleteKey("NeverWritten");
    EXPECT_FALSE(_store->HasKey("Coins"));
    EXPECT_EQ(_store->GetInt("Coins", 42), 42);
    EXPECT_TRUE(_store->HasKey("List"));
    _store->Checkpoint();
    EXPECT_EQ(_store->GetString("List", ""), "[0,1]");
}

TEST_P(AnyStore, AGroupKeepsEveryWriteItMade) {
    _store->SetInt("Coins", 1);
    _store->SetInt("Gone", 1);
    _store->Atomically([&] {
        _store->SetInt("Coins", 2);
        _store->SetString("List", "[1]");
        _store->DeleteKey("Gone");
        // A group reads its own writes before it ends.
        EXPECT_EQ(_store->GetInt("Coins", 0), 2);
        // An inner group that ends normally must leave its write for the outer one to keep.
        _store->Atomically([&] { _store->SetInt("Inner", 3); });
    });
    EXPECT_EQ(_store->GetInt("Coins", 0), 2);
    EXPECT_EQ(_store->GetString("List", ""), "[1]");
    EXPECT_FALSE(_store->HasKey("Gone"));
    EXPECT_EQ(_store->GetInt("Inner", 0), 3);
}

TEST_P(AnyStore, AThrowingGroupTakesBackItsOwnWritesOnly) {
    struct Case {
        const char* name;
        bool innerThrows;
        bool outerThrows;
        bool keepOuter; // the outer group's writes stay
        bool keepInner;
    };
    // In the first row the inner group ends normally but the outer one throws, and its writes are
    // still lost: finishing an inner group is not final until the outermost one ends.
    const Case cases[] = {
        {"outer throws", false, true, false, false},
        {"inner throws, outer catches", true, false, true, false},
        {"both throw", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one store, so each puts back the same starting point. Kind starts as text
        // so that undoing must bring back the kind as well as the value.
        _store->SetInt("Coins", 1);
        _store->SetString("Kind", "text");
        _store->SetInt("Gone", 1);
        _store->DeleteKey("Outer");
        _store->DeleteKey("Inner");
        const auto group = [&] {
            _store->Atomically([&] {
                _store->SetInt("Coins", 2);
                _store->SetInt("Kind", 5);
                _store->DeleteKey("Gone");
                _store->SetInt("Outer", 1);
                // The inner exception is caught inside the outer group, which then carries on with
                // its own writes intact.
                try {
                    _store->Atomically([&] {
                        _store->SetInt("Coins", 3);
                        _store->SetString("Inner", "x");
                        if (c.innerThrows) {
                            throw std::runtime_error("inner");
                        }
                    });
                } catch (const std::runtime_error&) {
                }
                if (c.outerThrows) {
                    throw std::runtime_error("outer");
                }
            });
        };
        if (c.outerThrows) {
            EXPECT_THROW(group(), std::runtime_error);
        } else {
            EXPECT_NO_THROW(group());
        }
        // In the second row Coins goes from 1 to 2 to 3, the inner throw takes it back to 2, and
        // the outer group keeps that 2. When the outer group throws it goes back to 1.
        EXPECT_EQ(_store->GetInt("Coins", 0), c.keepInner ? 3 : c.keepOuter ? 2 : 1);
        // A kept outer group leaves Kind as the integer 5, so reading it as text gives the empty
        // default.
        EXPECT_EQ(_store->GetString("Kind", ""), c.keepOuter ? "" : "text");
        EXPECT_EQ(_store->HasKey("Gone"), !c.keepOuter);
        EXPECT_EQ(_store->HasKey("Outer"), c.keepOuter);
        EXPECT_EQ(_store->HasKey("Inner"), c.keepInner);
        // The store is out of the group: a plain write stays.
        _store->SetInt("After", 1);
        EXPECT_EQ(_store->GetInt("After", 0), 1);
    }
}

// Runs every AnyStore test once for each kind. The last argument builds the test's name from the
// kind's name instead of an index.
INSTANTIATE_TEST_SUITE_P(
    Stores, AnyStore,
    testing::Values(StoreKind{"Memory",
                              [](const TempFolder&) -> std::unique_ptr<Engine::KeyValueStore> {
                                  return std::make_unique<Engine::MemoryKeyValueStore>();
                              }},
                    StoreKind{"Sqlite",
                              [](const TempFolder& folder) -> std::unique_ptr<Engine::KeyValueStore> {
                                  return Engine::SqliteKeyValueStore::Open(folder.File("profile.db"));
                              }}),
    [](const testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

TEST(MemoryKeyValueStore, ListsItsKeysInOrder) {
    Engine::MemoryKeyValueStore store;
    store.SetInt("b", 1);
    store.SetString("a", "x");
    store.SetInt("c", 2);
    store.DeleteKey("c");
    // The order comes from the keys and not from the writes, both kinds share one list, and a
    // deleted key is gone from it.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "b"}));
}

class SqliteStore : public testing::Test {
protected:
    SqliteStore() { _log.SetEcho(false); }

    // As in AnyStore, the log and its scope come before the folder. The tests hold their stores as
    // local variables, so those are closed before the fixture goes.
    Engine::Log _log;
    Engine::ScopedLog _scope{_log};
    TempFolder _folder;
};

TEST_F(SqliteStore, KeepsValuesAndKindsAcrossReopening) {
    // Neither of the two folders exists yet, so Open has to create them.
    const std::string path = _folder.File("nested/folders/profile.db");
    {
        auto store = Engine::SqliteKeyValueStore::Open(path);
        ASSERT_NE(store, nullptr);
        store->SetInt("Coins", 120);
        store->SetString("PrevDay", "2026-01-15 12:00:00");
        store->SetInt("Gone", 1);
        store->DeleteKey("Gone");
    }
    // The first store was closed at the end of its block, so what is read from here on comes from
    // the file.
    auto store = Engine::SqliteKeyValueStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Coins", 0), 120);
    // The kind is kept in the file along with the value: 120 comes back as an integer and not as
    // text.
    EXPECT_EQ(store->GetString("Coins", "text"), "text");
    EXPECT_EQ(store->GetString("PrevDay", "0"), "2026-01-15 12:00:00");
    EXPECT_FALSE(store->HasKey("Gone"));
    // SQLite records write-ahead logging in the database file itself, so a separate connection can
    // report it.
    EXPECT_EQ(Pragma(path, "PRAGMA journal_mode"), "wal");
    EXPECT_TRUE(_log.ErrorLines().empty());
}

TEST_F(SqliteStore, ReadsAnotherConnectionsCommittedWritesAtOnce) {
    const std::string path = _folder.File("profile.db");
    auto store = Engine::SqliteKeyValueStore::Open(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 7);
    // Committed means visible to any other reader before the store is closed or checkpointed.
    EXPECT_EQ(Pragma(path, "SELECT value FROM prefs WHERE key = 'Coins'"), "7");
}

TEST_F(SqliteStore, AGroupIsSeenByOthersOnlyWhenItEnds) {
    const std::string path = _folder.File("profile.db");
    auto store = Engine::SqliteKeyValueStore::Open(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 1);
    store->Atomically([&] {
        store->SetInt("Coins", 2);
        store->Atomically([&] { store->SetInt("Gems", 5); });
        store->Checkpoint(); // waits for the group rather than breaking it
        // The inner group has already ended, but Gems is still hidden, because only the outermost
        // group commits. In write-ahead mode the second connection can read the last committed
        // state while the group is open.
        EXPECT_EQ(Pragma(path, "SELECT group_concat(key || '=' || value) FROM prefs"), "Coins=1");
    });
    EXPECT_EQ(Pragma(path, "SELECT group_concat(key || '=' || value) FROM prefs"), "Coins=2,Gems=5");
    EXPECT_TRUE(_log.ErrorLines().empty()) << _log.ErrorLines()[0];
}

TEST_F(SqliteStore, AGroupWithAFailedWriteKeepsNoneOfItsWrites) {
    const std::string path = _folder.File("profile.db");
    auto store = Engine::SqliteKeyValueStore::Open(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 1);
    // A write the file refuses, as a full disk would refuse one in the middle of a group.
    EXPECT_EQ(Pragma(path, "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'Refused' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END; SELECT 'made'"),
              "made");
    // RAISE(ABORT) undoes just the failing statement and leaves SQLite's transaction open. The
    // store must therefore remember the failure and roll back the whole group itself, including
    // Gems, whose own write comes after the refused one.
    store->Atomically([&] {
        store->SetInt("Coins", 2);
        store->SetInt("Refused", 1);
        store->SetInt("Gems", 5);
    });
    EXPECT_EQ(store->GetInt("Coins", 0), 1);
    EXPECT_FALSE(store->HasKey("Gems"));
    // The failure is told through the log; an exception from the group would have failed the test.
    EXPECT_FALSE(_log.ErrorLines().empty());
    // The next group goes through.
    store->Atomically([&] { store->SetInt("Gems", 6); });
    // Read through another connection, so the value must really be committed and not left in a
    // transaction still open after the failure.
    EXPECT_EQ(Pragma(path, "SELECT value FROM prefs WHERE key = 'Gems'"), "6");
}

TEST_F(SqliteStore, CheckpointFoldsTheLogBackAndEmptiesIt) {
    const std::string path = _folder.File("profile.db");
    auto store = Engine::SqliteKeyValueStore::Open(path);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 200; ++i) {
        store->SetInt("Key" + std::to_string(i), i);
    }
    EXPECT_GT(fs::file_size(path + "-wal"), 0u);
    store->Checkpoint();
    // Folding pages back does not by itself shrink the log, so a size of zero shows that
    // Checkpoint also truncates it.
    EXPECT_EQ(fs::file_size(path + "-wal"), 0u);
    EXPECT_EQ(store->GetInt("Key199", 0), 199);
    EXPECT_TRUE(_log.ErrorLines().empty());
}

TEST_F(SqliteStore, FoldsTheLogBackByItselfSoItIsReused) {
    const std::string path = _folder.File("profile.db");
    Engine::SqliteKeyValueStore::Options options;
    // A low frame limit and a short interval make the store fold its log back within the test's
    // time.
    options.checkpointFrames = 100;
    options.checkpointInterval = std::chrono::milliseconds(10);
    auto store = Engine::SqliteKeyValueStore::Open(path, options);
    ASSERT_NE(store, nullptr);
    // Bytes 12-15 of the log count the times it has started over.
    const auto restarts = [&] { return ReadBytes(path + "-wal").substr(12, 4); };
    // 500 writes go to only 50 keys, so the log grows while the database stays small.
    for (int i = 0; i < 500; ++i) {
        store->SetInt("Key" + std::to_string(i % 50), i);
    }
    const std::string before = restarts();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Nothing is written during this wait, so the counter can change only through the store's own
    // work. Polling lets a quick machine go on at once and gives a slow one ten seconds.
    while (restarts() == before && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(restarts(), before) << "the log was never folded back and started over";
    // Started over, it is written from its start again: fewer frames than it holds do not grow it.
    const auto size = fs::file_size(path + "-wal");
    // A log is a 32-byte header followed by frames, each a 24-byte header and a 1024-byte page. A
    // size of 104832 gives 104800 / 1048 = 100 frames.
    const auto frames = int((size - 32) / (1024 + 24));
    // Guarantees that the loop below makes at least ten writes.
    ASSERT_GT(frames, 20);
    // Half as many writes as frames, so they fit in the existing log even at two frames each.
    for (int i = 0; i < frames / 2; ++i) {
        store->SetInt("Key" + std::to_string(i % 50), -i);
    }
    EXPECT_EQ(fs::file_size(path + "-wal"), size);
    // With 100 frames the loop ends at i = 49, so Key49 holds -49. The default of 1 cannot match,
    // since the written values are zero or negative.
    const int last = frames / 2 - 1;
    EXPECT_EQ(store->GetInt("Key" + std::to_string(last % 50), 1), -last);
    EXPECT_TRUE(_log.ErrorLines().empty());
}

TEST_F(SqliteStore, AnEmptyFileIsAFreshProfile) {
    const std::string path = _folder.File("profile.db");
    // A file of zero bytes counts as new and not as damaged: it is used in place, with nothing
    // moved aside and nothing logged.
    WriteBytes(path, "");
    auto store = Engine::SqliteKeyValueStore::Open(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 3);
    EXPECT_EQ(store->GetInt("Coins", 0), 3);
    EXPECT_TRUE(FilesStartingWith(_folder.Path(), "profile.db.corrupt").empty());
    EXPECT_TRUE(_log.ErrorLines().empty());
}

namespace {
// A real profile with enough rows to span many pages, closed so that everything is in the main file.
void MakeProfile(const std::string& path) {
    auto store = Engine::SqliteKeyValueStore::Open(path);
    // The assertion returns from the function when it fails, which GoogleTest allows only where
    // the result is void.
    ASSERT_NE(store, nullptr);
    // 300 texts of 200 characters are 60000 bytes, so at 1 KiB a page they need dozens of pages.
    for (int i = 0; i < 300; ++i) {
        store->SetString("Key" + std::to_string(i), std::string(200, char('a' + i % 26)));
    }
}

struct Damage {
    const char* name;
    // Gets a path where nothing exists yet and leaves the damaged file there, with a log beside it
    // if the case needs one.
    std::function<void(const std::string& path)> apply;
};

const Damage kDamages[] = {
    {"GarbageBytes",
     [](const std::string& path) {
         std::string bytes;
         for (int i = 0; i < 5000; ++i) {
             // Gives the same bytes on every run. The first is 0, while a SQLite file begins with
             // the letter S, so the header cannot match.
             bytes += char(i * 7919 % 251);
         }
         WriteBytes(path, bytes);
         // A log that makes no sense must be kept along with its database.
         WriteBytes(path + "-wal", "not a log either");
     }},
    {"ShortGarbage", [](const std::string& path) { WriteBytes(path, "hello"); }},
    {"Truncated",
     [](const std::string& path) {
         MakeProfile(path);
         // The header still describes the full database, but half of its pages are gone.
         fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"DamagedPage",
     [](const std::string& path) {
         MakeProfile(path);
         std::string bytes = ReadBytes(path);
         // Page 3 of 1 KiB pages, past the header that says what the file is.
         for (size_t i = 2048 + 8; i < 3072 && i < bytes.size(); ++i) {
             // The first 8 bytes of the page are left alone, so the type byte at its start still
             // looks right and the damage lies in what follows.
             bytes[i] = char(0xA5);
         }
         WriteBytes(path, bytes);
     }},
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// Has no state; it only carries the parameter. The test sets up its own log and folder.
class DamagedProfile : public testing::TestWithParam<Damage> {};
} // namespace

TEST_P(DamagedProfile, IsMovedAsideUntouchedAndAFreshOneStarts) {
    Engine::Log log;
    log.SetEcho(false);
    Engine::ScopedLog scope(log);
    TempFolder folder;
    const std::string path = folder.File("profile.db");
    GetParam().apply(path);
    // Some damages build a real profile through the store first. Clearing here leaves only what
    // the Open under test reports.
    log.ClearErrorLines();
    // The bytes are taken before Open, which moves the file and puts a new one in its place.
    const std::string original = ReadBytes(path);
    const bool hadLog = fs::exists(path + "-wal");
    const std::string originalLog = ReadBytes(path + "-wal");

    auto store = Engine::SqliteKeyValueStore::Open(path);
    ASSERT_NE(store, nullptr);

    const auto moved = FilesStartingWith(folder.Path(), "profile.db.corrupt-");
    ASSERT_FALSE(moved.empty());
    // The names are sorted, so the first is the database itself and not one of its side files.
    const std::string& aside = moved[0];
    // The listed paths begin with the same folder and file name as path, so cutting off that
    // length leaves only the suffix.
    EXPECT_TRUE(IsStampedName(aside.substr(path.size()))) << aside;
    EXPECT_TRUE(SameBytes(ReadBytes(aside), original));
    // Its log goes with it; SQLite may have created an empty one while reading.
    if (hadLog) {
        EXPECT_TRUE(SameBytes(ReadBytes(aside + "-wal"), originalLog));
    } else {
        // An empty log and a missing one both read as an empty string, so either passes.
        EXPECT_EQ(ReadBytes(aside + "-wal"), "");
    }

    ASSERT_EQ(log.ErrorLines().size(), 1u);
    const std::string line = log.ErrorLines()[0];
    // The trailing space matters: the name of the moved file begins with path, so without the
    // space that name alone would satisfy this check.
    EXPECT_NE(line.find(path + " "), std::string::npos) << line;
    EXPECT_NE(line.find(aside), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;

    // Key0 is present in the profiles built before the damage, so its absence shows that the new
    // store took over no rows.
    EXPECT_FALSE(store->HasKey("Key0"));
    store->SetInt("Coins", 1);
    EXPECT_EQ(store->GetInt("Coins", 0), 1);
    // Closes the store so that the integrity check reads the file at rest.
    store.reset();
    EXPECT_EQ(Pragma(path, "PRAGMA integrity_check"), "ok");
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedProfile, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SqliteStore, NeverMovesOneDamagedFileOntoAnother) {
    const std::string path = _folder.File("profile.db");
    WriteBytes(path, std::string(3000, 'A'));
    // The returned store is a temporary and closes at the end of the statement, so the next line
    // can overwrite the file.
    ASSERT_NE(Engine::SqliteKeyValueStore::Open(path), nullptr);
    // The stamp counts whole seconds and the two opens are likely to fall in the same one, so the
    // store must still find a name that is not taken.
    WriteBytes(path, std::string(3000, 'B'));
    ASSERT_NE(Engine::SqliteKeyValueStore::Open(path), nullptr);

    const auto moved = FilesStartingWith(_folder.Path(), "profile.db.corrupt-");
    std::vector<std::string> contents;
    for (const auto& file : moved) {
        // Side files moved along with a database are skipped, leaving one entry for each damaged
        // file.
        if (file.find("-wal") == std::string::npos && file.find("-shm") == std::string::npos) {
            contents.push_back(ReadBytes(file));
        }
    }
    // The names need not sort in the order in which the files were moved, so the contents are put
    // in a fixed order.
    std::sort(contents.begin(), contents.end());
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_TRUE(SameBytes(contents[0], std::string(3000, 'A')));
    EXPECT_TRUE(SameBytes(contents[1], std::string(3000, 'B')));
    EXPECT_EQ(_log.ErrorLines().size(), 2u);
}

TEST_F(SqliteStore, LeavesADatabaseOfAnotherProgramAsItIs) {
    const std::string path = _folder.File("profile.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // A sound database with a table of the expected name but other columns. It is not damaged, so
    // moving it aside would be wrong; the store has to look at the columns and decline.
    sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, score REAL); INSERT INTO prefs VALUES('x', 1.5);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const std::string original = ReadBytes(path);

    EXPECT_EQ(Engine::SqliteKeyValueStore::Open(path), nullptr);
    // Equal bytes also mean that the file was not switched to write-ahead logging, which would
    // have changed its header.
    EXPECT_TRUE(SameBytes(ReadBytes(path), original));
    EXPECT_FALSE(fs::exists(path + "-wal"));
    EXPECT_TRUE(FilesStartingWith(_folder.Path(), "profile.db.corrupt").empty());
    ASSERT_EQ(_log.ErrorLines().size(), 1u);
    EXPECT_NE(_log.ErrorLines()[0].find(path), std::string::npos);
}

TEST_F(SqliteStore, APathThatCannotHoldAProfileIsReportedAndLeftAlone) {
    const std::string path = _folder.File("profile.db");
    fs::create_directories(path); // a folder where the file should be
    EXPECT_EQ(Engine::SqliteKeyValueStore::Open(path), nullptr);
    // The folder must be neither renamed nor replaced, unlike a damaged file.
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(FilesStartingWith(_folder.Path(), "profile.db.corrupt").empty());
    ASSERT_EQ(_log.ErrorLines().size(), 1u);
    EXPECT_NE(_log.ErrorLines()[0].find(path), std::string::npos);
}

namespace {
// Runs `body` in a child process that cannot write the profile: as root, under the nobody account, since
// root writes read-only files. Gives the child's exit status, -1 when it did not exit by itself.
int AsUnprivileged(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // The group is changed first: once the process has given up root it may no longer change
        // its group.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            // A status of its own, apart from the 101 to 103 that the body uses, tells failed
            // setup from a failed check.
            _exit(100);
        }
        // _exit skips the exit handlers and buffers copied from the parent. The child must not
        // return into the test either, where the fixture's destructor would delete the parent's
        // folder.
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

std::vector<std::string> LinesOf(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}
} // namespace

TEST_F(SqliteStore, AReadOnlyProfileSaysOnceThatNothingIsSavedAndPlaysOnInMemory) {
    const struct {
        const char* name;
        mode_t folderMode; // the file itself is read-only in every case
    } cases[] = {
        {"read-only file", 0777}, // the child may make the side files of the log
        {"read-only folder", 0555},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // to_string writes the mode in decimal, so 0777 gives a folder named 511 and 0555 one
        // named 365. Each case gets its own folder and log.
        const std::string folder = _folder.File(std::to_string(c.folderMode));
        const std::string path = folder + "/profile.db";
        const std::string logPath = _folder.File(std::to_string(c.folderMode) + ".log");
        ASSERT_TRUE(fs::create_directories(folder));
        {
            auto store = Engine::SqliteKeyValueStore::Open(path);
            ASSERT_NE(store, nullptr);
            store->SetInt("Coins", 7);
            store->SetString("List", "[1]");
        }
        // Taken after the store has closed, so these bytes are the complete saved profile.
        const std::string before = ReadBytes(path);
        ASSERT_EQ(chmod(path.c_str(), 0444), 0);
        ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
        // mkdtemp makes the folder open to its owner alone, so a child under another account could
        // not even reach the profile inside.
        ASSERT_EQ(chmod(_folder.Path().c_str(), 0777), 0); // for the child's log
        const int status = AsUnprivileged([&] {
            // Lines captured in the child's memory would be lost with it, so it logs to a file
            // that the parent reads afterwards.
            Engine::Log log;
            log.SetEcho(false);
            Engine::ScopedLog scope(log);
            if (!log.OpenFile(logPath)) {
                return 101;
            }
            auto store = Engine::SqliteKeyValueStore::Open(path);
            if (store == nullptr) {
                return 102;
            }
            // A session's worth of writes, in and out of groups; the game reads back what it wrote.
            for (int i = 0; i < 200; ++i) {
                store->SetInt("Coins", 8 + i);
                store->Atomically([&] {
                    store->SetString("List", "[" + std::to_string(i) + "]");
                    store->DeleteKey("Gone");
                });
            }
            store->Checkpoint();
            // The last turn has i = 199, which leaves Coins at 8 + 199 = 207 and List at "[199]".
            // The values must be readable even though the file took none of them.
            const bool readsBack =
                store->GetInt("Coins", 0) == 207 && store->GetString("List", "") == "[199]";
            return readsBack ? 0 : 103;
        });
        ASSERT_EQ(status, 0);
        const std::vector<std::string> lines = LinesOf(logPath);
        // Hundreds of writes and a checkpoint must add up to a single line, not one for each
        // failure.
        ASSERT_EQ(lines.size(), 1u) << lines.back();
        EXPECT_NE(lines[0].find("progress will not be saved"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
        EXPECT_TRUE(SameBytes(ReadBytes(path), before));
        // The usual modes come back before the store is opened for writing, and so that the
        // fixture can delete the contents; nobody but root can remove files from a folder of mode
        // 0555.
        ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
        ASSERT_EQ(chmod(path.c_str(), 0644), 0);
        auto store = Engine::SqliteKeyValueStore::Open(path);
        ASSERT_NE(store, nullptr);
        // The 7 saved before the session is still there, not the 207 that the child had in memory.
        EXPECT_EQ(store->GetInt("Coins", 0), 7);
    }
}
