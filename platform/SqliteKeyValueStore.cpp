#include "platform/SqliteKeyValueStore.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sqlite3.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/SystemWallClock.h"

namespace Engine {

namespace {
// The kind column: which of the two value kinds a key holds.
constexpr int kKindInt = 0;
constexpr int kKindText = 1;

// Another program holding the file gets this long before a write gives up, polled this often.
constexpr std::chrono::milliseconds kBusyTimeout{2000};
constexpr std::chrono::microseconds kBusyPoll{20};
// A long WAL is copied back again this soon while writes keep coming.
constexpr std::chrono::milliseconds kCatchUpDelay{10};

// Side files that belong to the database and would be replayed into a fresh file of the same name.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

bool IsUnreadable(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Message(sqlite3* db, int code) {
    return db != nullptr ? fmt::format("{} (code {})", sqlite3_errmsg(db), code)
                         : fmt::format("{} (code {})", sqlite3_errstr(code), code);
}

// Runs SQL without parameters and collects the first column of every row.
int Exec(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
    const auto collect = [](void* out, int columns, char** values, char**) {
        if (out != nullptr && columns > 0) {
            static_cast<std::vector<std::string>*>(out)->emplace_back(values[0] != nullptr ? values[0] : "");
        }
        return 0;
    };
    return sqlite3_exec(db, sql, collect, rows, nullptr);
}

// SQLite's integrity report spans lines; the log gets one.
std::string OneLine(const std::string& text) {
    constexpr size_t kMaxLength = 200;
    std::string line;
    for (const char c : text) {
        if (c == '\n' || c == '\r') {
            if (!line.empty() && line.back() != ' ') {
                line += ' ';
            }
        } else {
            line += c;
        }
    }
    if (line.size() > kMaxLength) {
        line.resize(kMaxLength);
        line += "...";
    }
    return line;
}

std::string CorruptStamp() {
    const DateTime now = SystemWallClock().Now();
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", now.Year(), now.Month(), now.Day(), now.Hour(),
                       now.Minute(), now.Second());
}

bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// Moves the file and its side files to a name no file has yet; false (nothing lost) when it cannot.
bool MoveAside(const std::string& path, std::string& aside, std::string& problem) {
    const std::string base = path + ".corrupt-" + CorruptStamp();
    const auto taken = [](const std::string& name) {
        if (Exists(name)) {
            return true;
        }
        for (const char* side : kSideFiles) {
            if (Exists(name + side)) {
                return true;
            }
        }
        return false;
    };
    aside = base;
    for (int n = 2; taken(aside); ++n) {
        aside = fmt::format("{}-{}", base, n);
    }
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
        problem = error.message();
        return false;
    }
    for (const char* side : kSideFiles) {
        if (Exists(path + side)) {
            std::filesystem::rename(path + side, aside + side, error);
            if (error) {
                problem = fmt::format("{}: {}", path + side, error.message());
                return false;
            }
        }
    }
    return true;
}

// "file:" URI of a path that SQLite opens without ever writing or locking it.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Resets a statement when the read or write that used it ends, whichever way it ends.
class StatementScope {
public:
    explicit StatementScope(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementScope() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

private:
    sqlite3_stmt* _statement;
};

// Binds text for the length of one step; an empty view may have no storage, and null would bind NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
}
} // namespace

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path) {
    return Open(path, Options{});
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path,
                                                               const Options& options) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            Log::Current().Errorf("Cannot create the profile folder {}: {}", folder.string(),
                                  error.message());
            return nullptr;
        }
    }
    bool movedAside = false;
    bool readOnly = false;
    while (true) {
        std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(path, options));
        store->_openReadOnly = readOnly;
        std::string problem;
        const ConnectResult result = store->Connect(problem);
        if (result == ConnectResult::Ok) {
            if (readOnly || sqlite3_db_readonly(store->_db, "main") == 1) {
                store->KeepWritesInMemory(readOnly ? "the file or its folder is read-only"
                                                   : "the file is read-only");
            } else {
                store->StartCheckpointer();
            }
            return store;
        }
        store.reset();
        if (result == ConnectResult::Unreadable && !movedAside) {
            std::string aside, moveProblem;
            if (!MoveAside(path, aside, moveProblem)) {
                Log::Current().Errorf("Profile {} is not a readable database ({}) and could not be moved "
                                      "aside to {} ({}); it was left untouched and not opened",
                                      path, problem, aside, moveProblem);
                return nullptr;
            }
            Log::Current().Errorf("Profile {} is not a readable database ({}); moved it aside to {} and "
                                  "started a fresh profile",
                                  path, problem, aside);
            movedAside = true;
            continue;
        }
        // A profile in a folder that cannot be written can still be read, without the log's side files.
        if (result == ConnectResult::Failed && !readOnly && Exists(path) &&
            (access(path.c_str(), W_OK) != 0 || access(folder.empty() ? "." : folder.c_str(), W_OK) != 0)) {
            readOnly = true;
            continue;
        }
        Log::Current().Errorf("Cannot open the profile {}: {}", path, problem);
        return nullptr;
    }
}

SqliteKeyValueStore::SqliteKeyValueStore(std::string path, const Options& options)
    : _path(std::move(path)), _options(options) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    StopCheckpointer();
    sqlite3_finalize(_select);
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    // The last connection to close folds the WAL back and removes it.
    sqlite3_close_v2(_db);
}

SqliteKeyValueStore::ConnectResult SqliteKeyValueStore::Connect(std::string& problem) {
    // Read-only, the file is opened as immutable: a log needs side files that a read-only folder cannot
    // take, and the store reads the whole profile into memory at once anyway.
    const std::string name = _openReadOnly ? ImmutableUri(_path) : _path;
    const int flags =
        _openReadOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(name.c_str(), &_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        problem = Message(_db, rc);
        return ConnectResult::Failed;
    }
    sqlite3_extended_result_codes(_db, 1);
    // Until the file is known to be a profile, closing must leave it and its WAL exactly as they are
    // (SQLite would otherwise fold the WAL in and delete it).
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_handler(_db, &SqliteKeyValueStore::OnBusy, this);

    // Checked before anything is written, so a damaged file is moved aside exactly as it was found.
    std::vector<std::string> rows;
    rc = Exec(_db, "PRAGMA integrity_check(1)", &rows);
    if (rc != SQLITE_OK) {
        problem = Message(_db, rc);
        return IsUnreadable(rc) ? ConnectResult::Unreadable : ConnectResult::Failed;
    }
    if (rows.size() != 1 || rows[0] != "ok") {
        problem = "integrity check: " + (rows.empty() ? std::string("no answer") : OneLine(rows[0]));
        return ConnectResult::Unreadable;
    }
    // A readable database of some other program is not ours to change or to move.
    std::vector<std::string> tables, columns;
    rc = Exec(_db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name", &tables);
    if (rc == SQLITE_OK) {
        rc = Exec(_db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", &columns);
    }
    if (rc != SQLITE_OK) {
        problem = Message(_db, rc);
        return IsUnreadable(rc) ? ConnectResult::Unreadable : ConnectResult::Failed;
    }
    if (!tables.empty() && columns != std::vector<std::string>{"key", "kind", "value"}) {
        problem = fmt::format("it is a database of another kind (tables {}), left as it is",
                              fmt::join(tables, ", "));
        return ConnectResult::Failed;
    }

    if (_openReadOnly) {
        if (tables.empty()) {
            problem = "it holds no profile and cannot be written";
            return ConnectResult::Failed;
        }
        return PrepareStatements(problem) ? ConnectResult::Ok : ConnectResult::Failed;
    }

    // Small pages for a new file: a profile is a few kilobytes, and each commit writes whole pages.
    Exec(_db, "PRAGMA page_size=1024");
    rows.clear();
    rc = Exec(_db, "PRAGMA journal_mode=WAL", &rows);
    if (rc != SQLITE_OK) {
        problem = Message(_db, rc);
        return IsUnreadable(rc) ? ConnectResult::Unreadable : ConnectResult::Failed;
    }
    if (rows.empty() || rows[0] != "wal") {
        Log::Current().Warning(fmt::format("Profile {} cannot use a write-ahead log (journal mode {})", _path,
                                           rows.empty() ? std::string("unknown") : rows[0]));
    }
    // Checkpoints are ours, never inside a commit. No journal_size_limit either: shrinking the WAL file
    // happens in the write that starts it over and costs milliseconds, so the file keeps its size and is
    // reused from its start; Checkpoint() and closing give the space back.
    const char* setup =
        "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0; "
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value) "
        "WITHOUT ROWID;";
    rc = Exec(_db, setup);
    if (rc != SQLITE_OK) {
        problem = Message(_db, rc);
        return IsUnreadable(rc) ? ConnectResult::Unreadable : ConnectResult::Failed;
    }
    if (!PrepareStatements(problem)) {
        return ConnectResult::Failed;
    }
    sqlite3_wal_hook(_db, &SqliteKeyValueStore::OnCommit, this);
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return ConnectResult::Ok;
}

bool SqliteKeyValueStore::PrepareStatements(std::string& problem) {
    _select = Prepare("SELECT kind, value FROM prefs WHERE key = ?1", problem);
    _upsert = Prepare("INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                      problem);
    _delete = Prepare("DELETE FROM prefs WHERE key = ?1", problem);
    return _select != nullptr && _upsert != nullptr && _delete != nullptr;
}

sqlite3_stmt* SqliteKeyValueStore::Prepare(const char* sql, std::string& problem) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK) {
        problem = Message(_db, rc);
        return nullptr;
    }
    return statement;
}

int32_t SqliteKeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
    if (_unsaved) {
        return _unsaved->GetInt(key, defaultValue);
    }
    StatementScope scope(_select);
    BindText(_select, 1, key);
    if (!Step(_select, key, "read")) {
        return defaultValue;
    }
    if (sqlite3_column_int(_select, 0) != kKindInt || sqlite3_column_type(_select, 1) != SQLITE_INTEGER) {
        return defaultValue;
    }
    const sqlite3_int64 value = sqlite3_column_int64(_select, 1);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        return defaultValue;
    }
    return int32_t(value);
}

std::string SqliteKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (_unsaved) {
        return _unsaved->GetString(key, defaultValue);
    }
    StatementScope scope(_select);
    BindText(_select, 1, key);
    if (!Step(_select, key, "read")) {
        return std::string(defaultValue);
    }
    if (sqlite3_column_int(_select, 0) != kKindText || sqlite3_column_type(_select, 1) != SQLITE_TEXT) {
        return std::string(defaultValue);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_select, 1));
    return std::string(text, size_t(sqlite3_column_bytes(_select, 1)));
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const {
    if (_unsaved) {
        return _unsaved->HasKey(key);
    }
    StatementScope scope(_select);
    BindText(_select, 1, key);
    return Step(_select, key, "read");
}

void SqliteKeyValueStore::SetInt(std::string_view key, int32_t value) {
    Changed();
    if (!_unsaved) {
        StatementScope scope(_upsert);
        BindText(_upsert, 1, key);
        sqlite3_bind_int(_upsert, 2, kKindInt);
        sqlite3_bind_int(_upsert, 3, value);
        if (Write(_upsert, key, "write")) {
            return;
        }
    }
    _unsaved->SetInt(key, value);
}

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
    Changed();
    if (!_unsaved) {
        StatementScope scope(_upsert);
        BindText(_upsert, 1, key);
        sqlite3_bind_int(_upsert, 2, kKindText);
        BindText(_upsert, 3, value);
        if (Write(_upsert, key, "write")) {
            return;
        }
    }
    _unsaved->SetString(key, value);
}

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
    Changed();
    if (!_unsaved) {
        StatementScope scope(_delete);
        BindText(_delete, 1, key);
        if (Write(_delete, key, "delete")) {
            return;
        }
    }
    _unsaved->DeleteKey(key);
}

// Steps a bound statement once: true when it gave a row.
bool SqliteKeyValueStore::Step(sqlite3_stmt* statement, std::string_view key, const char* action) const {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc != SQLITE_DONE) {
        Log::Current().Errorf("Profile {} of key \"{}\" failed: {}", action, key, Message(_db, rc));
    }
    return false;
}

// The statement is bound; outside a group the step is the whole transaction. False when the file
// refused the write as read-only: the store keeps writes in memory from now on, this one included.
bool SqliteKeyValueStore::Write(sqlite3_stmt* statement, std::string_view key, const char* action) {
    // SQLite ends a transaction by itself on some failures; a write after that would commit alone.
    if (_groupDepth > 0 && (_groupBroken || sqlite3_get_autocommit(_db) != 0)) {
        _groupBroken = true;
        return true;
    }
    const int rc = sqlite3_step(statement);
    if ((rc & 0xff) == SQLITE_READONLY) {
        sqlite3_reset(statement);
        KeepWritesInMemory(Message(_db, rc));
        return false;
    }
    if (rc != SQLITE_DONE) {
        Log::Current().Errorf("Profile {} of key \"{}\" failed: {}", action, key, Message(_db, rc));
        _groupBroken = _groupDepth > 0;
    }
    if (_groupDepth == 0) {
        ReportCheckpointFailure();
    }
    return true;
}

void SqliteKeyValueStore::KeepWritesInMemory(const std::string& reason) {
    Log::Current().Warning(
        fmt::format("Profile {} cannot be written ({}): progress will not be saved", _path, reason));
    _unsaved = std::make_unique<MemoryKeyValueStore>();
    // The profile as it reads now, a group's writes so far included, is where the session goes on from.
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT key, kind, value FROM prefs", -1, &all, nullptr) == SQLITE_OK) {
        while (sqlite3_step(all) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
            const std::string_view name(key != nullptr ? key : "", size_t(sqlite3_column_bytes(all, 0)));
            if (sqlite3_column_int(all, 1) == kKindInt && sqlite3_column_type(all, 2) == SQLITE_INTEGER) {
                const sqlite3_int64 value = sqlite3_column_int64(all, 2);
                if (value >= std::numeric_limits<int32_t>::min() &&
                    value <= std::numeric_limits<int32_t>::max()) {
                    _unsaved->SetInt(name, int32_t(value));
                }
            } else if (sqlite3_column_int(all, 1) == kKindText &&
                       sqlite3_column_type(all, 2) == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all, 2));
                _unsaved->SetString(name, std::string_view(text, size_t(sqlite3_column_bytes(all, 2))));
            }
        }
    }
    sqlite3_finalize(all);
    // Open groups go on in memory; the file's transaction has nothing to keep.
    for (int i = 0; i < _groupDepth; ++i) {
        _unsaved->BeginGroup();
    }
    if (sqlite3_get_autocommit(_db) == 0) {
        Exec(_db, "ROLLBACK");
    }
    _groupDepth = 0;
    _groupBroken = false;
    StopCheckpointer();
}

bool SqliteKeyValueStore::ExecOrReport(const char* sql) {
    const int rc = Exec(_db, sql);
    if (rc != SQLITE_OK) {
        Log::Current().Errorf("Profile {}: {} failed: {}", _path, sql, Message(_db, rc));
        return false;
    }
    return true;
}

void SqliteKeyValueStore::BeginGroup() {
    if (_unsaved) {
        _unsaved->BeginGroup();
        return;
    }
    ++_groupDepth;
    if (_groupDepth == 1) {
        // Immediate: the write lock is taken now, so no other writer can come between the group's reads
        // and its first write.
        _groupBroken = !ExecOrReport("BEGIN IMMEDIATE");
    } else if (!_groupBroken) {
        _groupBroken = !ExecOrReport(fmt::format("SAVEPOINT g{}", _groupDepth).c_str());
    }
}

void SqliteKeyValueStore::EndGroup(bool keep) {
    Changed();
    if (_unsaved) {
        _unsaved->EndGroup(keep);
        return;
    }
    const int depth = _groupDepth--;
    const bool open = sqlite3_get_autocommit(_db) == 0;
    if (depth > 1) {
        if (!keep && !_groupBroken && open) {
            _groupBroken = !ExecOrReport(fmt::format("ROLLBACK TO g{0}; RELEASE g{0}", depth).c_str());
        } else if (!_groupBroken && open) {
            _groupBroken = !ExecOrReport(fmt::format("RELEASE g{}", depth).c_str());
        }
        return;
    }
    if (keep && !_groupBroken && open && ExecOrReport("COMMIT")) {
        ReportCheckpointFailure();
        return;
    }
    if (sqlite3_get_autocommit(_db) == 0) {
        ExecOrReport("ROLLBACK");
    }
    if (keep) {
        Log::Current().Errorf("Profile {}: a group of writes was not saved, none of it kept", _path);
    }
    _groupBroken = false;
    ReportCheckpointFailure();
}

void SqliteKeyValueStore::ReportCheckpointFailure() {
    if (_checkpointError.load(std::memory_order_relaxed) != 0) {
        const int rc = _checkpointError.exchange(0);
        Log::Current().Errorf("Profile {}: folding back the write-ahead log failed: {} (code {})", _path,
                              sqlite3_errstr(rc), rc);
    }
}

void SqliteKeyValueStore::Checkpoint() {
    if (_groupDepth > 0 || _unsaved) {
        return; // a checkpoint cannot run inside the group's transaction; the next one folds it back
    }
    std::lock_guard run(_checkpointRun);
    const int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Log::Current().Errorf("Profile {}: checkpoint failed: {}", _path, Message(_db, rc));
    }
    ReportCheckpointFailure();
}

int SqliteKeyValueStore::OnCommit(void* self, sqlite3*, const char*, int frames) {
    auto& store = *static_cast<SqliteKeyValueStore*>(self);
    store._dirty.store(true, std::memory_order_relaxed);
    if (frames < store._framesAtLastRequest) {
        store._framesAtLastRequest = 0; // the WAL started over
    }
    if (frames - store._framesAtLastRequest >= store._options.checkpointFrames) {
        store._framesAtLastRequest = frames;
        std::lock_guard lock(store._checkpointMutex);
        store._wakeRequested = true;
        store._checkpointWake.notify_one();
    }
    return SQLITE_OK;
}

void SqliteKeyValueStore::StartCheckpointer() {
    if (sqlite3_threadsafe() == 0) {
        Log::Current().Warning(
            "SQLite is built without threads: the profile is folded back only at checkpoints");
        return;
    }
    _checkpointer = std::thread([this] { RunCheckpointer(); });
}

void SqliteKeyValueStore::StopCheckpointer() {
    if (!_checkpointer.joinable()) {
        return;
    }
    {
        std::lock_guard lock(_checkpointMutex);
        _stop = true;
    }
    _checkpointWake.notify_one();
    _checkpointer.join();
}

void SqliteKeyValueStore::RunCheckpointer() {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(_path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // A first read opens the connection's view of the WAL; a checkpoint alone would not. After it this
    // connection never waits for a lock: a pass that would is simply left for the next one.
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, int(kBusyTimeout.count()));
        rc = Exec(
            db,
            "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0; SELECT count(*) FROM sqlite_schema;");
        sqlite3_busy_timeout(db, 0);
    }
    if (rc != SQLITE_OK) {
        _checkpointError.store(rc);
        sqlite3_close_v2(db);
        return;
    }
    std::unique_lock lock(_checkpointMutex);
    bool catchingUp = false;
    while (true) {
        _checkpointWake.wait_for(lock, catchingUp ? kCatchUpDelay : _options.checkpointInterval,
                                 [this] { return _stop || _wakeRequested; });
        if (_stop) {
            break;
        }
        _wakeRequested = false;
        if (!_dirty.exchange(false)) {
            catchingUp = false;
            continue;
        }
        lock.unlock();
        catchingUp = FoldBack(db);
        lock.lock();
    }
    lock.unlock();
    sqlite3_close_v2(db);
}

bool SqliteKeyValueStore::FoldBack(sqlite3* db) {
    std::lock_guard run(_checkpointRun);
    int frames = 0, copied = 0;
    // Passive: copies what it can without ever making the writer wait.
    int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied);
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) != SQLITE_BUSY) {
            _checkpointError.store(rc);
        }
        return false;
    }
    if (_dirty.load()) {
        // The WAL starts over only once it is all copied back; while it is long and the game is still
        // writing, go again soon so that the next pause in the writes is enough.
        return frames >= _options.checkpointFrames;
    }
    if (frames > 0 && copied == frames) {
        // All copied back and nothing written since: start the WAL over from here. SQLite syncs the WAL
        // as it starts over, and this thread is where such waits belong, not the game's next write.
        // Writing user_version with its own value is the smallest write there is.
        int32_t version = 0;
        rc = sqlite3_exec(
            db, "PRAGMA user_version",
            [](void* out, int columns, char** values, char**) {
                if (columns > 0 && values[0] != nullptr) {
                    *static_cast<int32_t*>(out) = int32_t(std::strtol(values[0], nullptr, 10));
                }
                return 0;
            },
            &version, nullptr);
        if (rc == SQLITE_OK) {
            rc = Exec(db, fmt::format("PRAGMA user_version={}", version).c_str());
        }
        if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
            _checkpointError.store(rc);
        }
    }
    return false;
}

int SqliteKeyValueStore::OnBusy(void* self, int attempts) {
    // Only another program, or the background thread starting the WAL over, holds the file this way; poll
    // finely, since the usual handler's first sleep alone is a millisecond.
    auto& store = *static_cast<SqliteKeyValueStore*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (attempts == 0) {
        store._busySince = now;
    } else if (now - store._busySince >= kBusyTimeout) {
        return 0;
    }
    std::this_thread::sleep_for(kBusyPoll);
    return 1;
}

} // namespace Engine
