#include "platform/Log.h"
#include "platform/SqliteKeyValueStore.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
constexpr int kRounds = 20;

std::string KeyOf(int round, int32_t i) {
    return "Round" + std::to_string(round) + "Key" + std::to_string(i);
}

// Every third value is a text of varying length, so some writes span pages.
std::string TextOf(int32_t i) {
    return std::string(size_t(i * 37 % 600), char('a' + i % 26)) + std::to_string(i);
}

// The child: writes one key after another, and after each returns reports its number through the pipe.
[[noreturn]] void WriteUntilKilled(const std::string& path, int round, int64_t counterBase, int ackFd) {
    Engine::SqliteKeyValueStore::Options options;
    // Fold back often, so that kills also land inside checkpoints and restarts of the log.
    options.checkpointFrames = 40;
    options.checkpointInterval = std::chrono::milliseconds(3);
    auto store = Engine::SqliteKeyValueStore::Open(path, options);
    if (!store) {
        _exit(2);
    }
    for (int32_t i = 0;; ++i) {
        if (i % 3 == 0) {
            store->SetString(KeyOf(round, i), TextOf(i));
        } else {
            store->SetInt(KeyOf(round, i), i);
        }
        store->SetInt("Counter", int32_t(counterBase + i));
        if (write(ackFd, &i, sizeof i) != sizeof i) {
            _exit(3);
        }
    }
}

// Reads whatever acknowledgements are in the pipe, waiting at most `wait`; false once the pipe is closed.
bool ReadAcks(int fd, std::chrono::milliseconds wait, std::vector<int32_t>& acks, std::string& partial) {
    pollfd pending{fd, POLLIN, 0};
    const int ready = poll(&pending, 1, int(wait.count()));
    if (ready <= 0) {
        return ready == 0 || errno == EINTR;
    }
    char buffer[4096];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) {
        return got < 0 && errno == EINTR;
    }
    partial.append(buffer, size_t(got));
    size_t used = 0;
    for (; used + sizeof(int32_t) <= partial.size(); used += sizeof(int32_t)) {
        int32_t value = 0;
        std::memcpy(&value, partial.data() + used, sizeof value);
        acks.push_back(value);
    }
    partial.erase(0, used);
    return true;
}

std::string IntegrityOf(const std::string& path) {
    sqlite3* db = nullptr;
    std::string answer;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        // Leave the log as the killed writer left it, for the next round to recover.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0] != nullptr ? values[0] : "NULL";
                return 0;
            },
            &answer, nullptr);
    }
    sqlite3_close(db);
    return answer;
}
// A fresh folder of its own for one test's profile, or an empty path.
fs::path NewFolder() {
    std::string pattern = (fs::temp_directory_path() / "holdout-crash-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
}

// Kills the writer, checks that it was the kill that stopped it, and reads the acknowledgements it had
// sent before it died.
void KillAndDrain(pid_t child, int fd, std::vector<int32_t>& acks, std::string& partial) {
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself: " << status;
    while (ReadAcks(fd, std::chrono::milliseconds(1000), acks, partial)) {
    }
    close(fd);
}
} // namespace

TEST(SqliteKeyValueStoreCrash, EveryAcknowledgedWriteSurvivesAKill) {
    Engine::Log log;
    log.SetEcho(false);
    Engine::ScopedLog scope(log);

    const fs::path folder = NewFolder();
    ASSERT_FALSE(folder.empty());
    const std::string path = (folder / "profile.db").string();

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);

    // Every write acknowledged so far, as (round, number); checked after each even round and at the end.
    std::vector<std::pair<int, int32_t>> acknowledged;
    const auto checkAcknowledged = [&](Engine::SqliteKeyValueStore& store, size_t from) {
        for (size_t n = from; n < acknowledged.size(); ++n) {
            const auto [round, i] = acknowledged[n];
            if (i % 3 == 0) {
                ASSERT_EQ(store.GetString(KeyOf(round, i), "lost"), TextOf(i)) << KeyOf(round, i);
            } else {
                ASSERT_EQ(store.GetInt(KeyOf(round, i), -1), i) << KeyOf(round, i);
            }
        }
    };
    size_t checked = 0;
    int64_t counterBase = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(path, round, counterBase, fds[1]);
        }
        close(fds[1]);

        // Usually some milliseconds into the writing; now and then while the store is still opening.
        std::vector<int32_t> acks;
        std::string partial;
        const bool duringOpen = rng() % 5 == 0;
        const auto delay = std::chrono::microseconds(duringOpen ? rng() % 3000 : 1000 + rng() % 30000);
        auto killAt = std::chrono::steady_clock::now() + delay;
        bool started = duringOpen;
        while (std::chrono::steady_clock::now() < killAt) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                killAt - std::chrono::steady_clock::now());
            if (!ReadAcks(fds[0], std::max(left, std::chrono::milliseconds(1)), acks, partial)) {
                break;
            }
            if (!started && !acks.empty()) {
                // The clock starts once the store is open and writing.
                started = true;
                killAt = std::chrono::steady_clock::now() + delay;
            }
        }
        KillAndDrain(child, fds[0], acks, partial);
        if (HasFatalFailure()) {
            return;
        }

        // A writer killed before it created the file leaves none.
        if (fs::exists(path)) {
            EXPECT_EQ(IntegrityOf(path), "ok");
        } else {
            EXPECT_TRUE(acks.empty());
        }
        for (const int32_t i : acks) {
            acknowledged.emplace_back(round, i);
        }
        const int64_t lastCounter = acks.empty() ? -1 : counterBase + acks.back();
        counterBase += acks.empty() ? 0 : acks.back() + 2;
        if (round % 2 == 1) {
            continue; // the next writer opens the file with the log the killed one left
        }
        auto store = Engine::SqliteKeyValueStore::Open(path);
        ASSERT_NE(store, nullptr);
        checkAcknowledged(*store, checked);
        checked = acknowledged.size();
        if (lastCounter >= 0) {
            const int64_t counter = store->GetInt("Counter", -1);
            EXPECT_GE(counter, lastCounter);
            EXPECT_LE(counter, lastCounter + 1);
        }
    }
    {
        auto store = Engine::SqliteKeyValueStore::Open(path);
        ASSERT_NE(store, nullptr);
        checkAcknowledged(*store, 0);
    }
    EXPECT_GT(acknowledged.size(), size_t(kRounds));
    EXPECT_TRUE(log.ErrorLines().empty()) << log.ErrorLines()[0];
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    }
    std::error_code error;
    fs::remove_all(folder, error);
}

namespace {
constexpr int kGroupRounds = 12;
constexpr int32_t kGroupSize = 30;
// Sent through the pipe, instead of a group's number, once a group is half written and waits for the kill.
constexpr int32_t kWaitingInsideAGroup = -1;

std::string GroupKeyOf(int round, int32_t group, int32_t k) {
    return "R" + std::to_string(round) + "G" + std::to_string(group) + "K" + std::to_string(k);
}

std::string LastGroupKey(int round) {
    return "LastGroup" + std::to_string(round);
}

// The child: writes groups of keys, the last one naming the group, and after each group returns reports
// its number. With waitIn >= 0 it stops halfway through that group, after a nested group, and waits.
[[noreturn]] void WriteGroupsUntilKilled(const std::string& path, int round, int32_t waitIn, int ackFd) {
    Engine::SqliteKeyValueStore::Options options;
    options.checkpointFrames = 40;
    options.checkpointInterval = std::chrono::milliseconds(3);
    auto store = Engine::SqliteKeyValueStore::Open(path, options);
    if (!store) {
        _exit(2);
    }
    for (int32_t g = 0;; ++g) {
        store->Atomically([&] {
            for (int32_t k = 0; k < kGroupSize; ++k) {
                if (k % 3 == 0) {
                    store->SetString(GroupKeyOf(round, g, k), TextOf(g * kGroupSize + k));
                } else {
                    store->SetInt(GroupKeyOf(round, g, k), g);
                }
                if (g == waitIn && k == kGroupSize / 2) {
                    store->Atomically([&] { store->SetInt(GroupKeyOf(round, g, kGroupSize), g); });
                    if (write(ackFd, &kWaitingInsideAGroup, sizeof kWaitingInsideAGroup) !=
                        sizeof kWaitingInsideAGroup) {
                        _exit(3);
                    }
                    pause();
                }
            }
            store->SetInt(LastGroupKey(round), g);
        });
        if (write(ackFd, &g, sizeof g) != sizeof g) {
            _exit(3);
        }
    }
}

// How many of a group's keys the store holds.
int32_t KeysOfGroup(const Engine::KeyValueStore& store, int round, int32_t group) {
    int32_t found = 0;
    for (int32_t k = 0; k <= kGroupSize; ++k) {
        found += store.HasKey(GroupKeyOf(round, group, k)) ? 1 : 0;
    }
    return found;
}
} // namespace

TEST(SqliteKeyValueStoreCrash, AGroupKilledMidwayLeavesNoneOfItsWrites) {
    Engine::Log log;
    log.SetEcho(false);
    Engine::ScopedLog scope(log);

    const fs::path folder = NewFolder();
    ASSERT_FALSE(folder.empty());
    const std::string path = (folder / "profile.db").string();

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);

    for (int round = 0; round < kGroupRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Even rounds stop inside a chosen group; odd ones are killed at a random moment, which may land
        // inside a commit.
        const int32_t waitIn = round % 2 == 0 ? int32_t(rng() % 20) : -1;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteGroupsUntilKilled(path, round, waitIn, fds[1]);
        }
        close(fds[1]);

        std::vector<int32_t> acks;
        std::string partial;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        const auto killAt =
            std::chrono::steady_clock::now() + std::chrono::microseconds(5000 + rng() % 40000);
        while (std::chrono::steady_clock::now() < (waitIn >= 0 ? deadline : killAt)) {
            if (!ReadAcks(fds[0], std::chrono::milliseconds(1), acks, partial)) {
                break;
            }
            if (waitIn >= 0 && !acks.empty() && acks.back() == kWaitingInsideAGroup) {
                break;
            }
        }
        KillAndDrain(child, fds[0], acks, partial);
        if (HasFatalFailure()) {
            return;
        }
        if (waitIn >= 0) {
            ASSERT_FALSE(acks.empty());
            ASSERT_EQ(acks.back(), kWaitingInsideAGroup) << "the writer never reached the group";
            acks.pop_back();
        }

        ASSERT_TRUE(fs::exists(path));
        EXPECT_EQ(IntegrityOf(path), "ok");
        auto store = Engine::SqliteKeyValueStore::Open(path);
        ASSERT_NE(store, nullptr);
        const int32_t last = store->GetInt(LastGroupKey(round), -1);
        const int32_t lastAcked = acks.empty() ? -1 : acks.back();
        if (waitIn >= 0) {
            EXPECT_EQ(last, waitIn - 1);
        } else {
            // The group whose commit the kill followed may not have been reported yet.
            EXPECT_GE(last, lastAcked);
            EXPECT_LE(last, lastAcked + 1);
        }
        for (int32_t g = 0; g <= last; ++g) {
            ASSERT_EQ(KeysOfGroup(*store, round, g), kGroupSize) << "group " << g;
        }
        EXPECT_EQ(KeysOfGroup(*store, round, last + 1), 0) << "group " << last + 1 << " was kept in part";
    }
    EXPECT_TRUE(log.ErrorLines().empty()) << log.ErrorLines()[0];
    std::error_code error;
    fs::remove_all(folder, error);
}
