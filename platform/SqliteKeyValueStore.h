#pragma once

#include "platform/KeyValueStore.h"
#include "platform/MemoryKeyValueStore.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// The player's profile on disk: one SQLite file in WAL mode, table prefs(key, kind, value). The hosts
// open it at start-up and use it from the main thread. Every write is committed before it returns, so it
// survives the game being killed (synchronous=NORMAL: only a power cut can take back the writes since the
// last background pass, a few seconds at most). A group of writes (Atomically) is one transaction, with
// a savepoint for each group inside it. A profile that cannot be written (a read-only file, folder or file
// system) is said once, at the start or at the first refused write; from then on the store serves the
// profile as read plus this session's writes from memory, so the game plays on and nothing is saved. Folding
// the WAL back never happens inside a write: a thread with a connection of its own does it and starts the WAL
// over, and Checkpoint() folds it fully and gives its space back at a moment the game chooses. A file that is
// not a readable database is moved aside to "<path>.corrupt-YYYYMMDD-HHMMSS" with its side files, never
// overwritten, and a fresh profile starts; a readable database of another program is left alone and not
// opened.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    // When the background thread folds the WAL back: after this many new WAL frames, or this often
    // while there have been writes.
    struct Options {
        int checkpointFrames = 1000;
        std::chrono::milliseconds checkpointInterval{2000};
    };

    // Opening, creating the folders on the way; nullptr (with an error line) when no profile can be
    // opened there at all: an unwritable folder, a database of another program, a file kept locked.
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::string& path);
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::string& path, const Options& options);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    bool HasKey(std::string_view key) const override;

    void SetInt(std::string_view key, int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;

    // Folds the whole WAL back and truncates it (may take a few milliseconds).
    void Checkpoint() override;

    const std::string& Path() const { return _path; }

protected:
    void BeginGroup() override;
    void EndGroup(bool keep) override;

private:
    enum class ConnectResult { Ok, Unreadable, Failed };

    SqliteKeyValueStore(std::string path, const Options& options);
    ConnectResult Connect(std::string& problem);
    bool PrepareStatements(std::string& problem);
    sqlite3_stmt* Prepare(const char* sql, std::string& problem);
    bool Step(sqlite3_stmt* statement, std::string_view key, const char* action) const;
    bool Write(sqlite3_stmt* statement, std::string_view key, const char* action);
    void KeepWritesInMemory(const std::string& reason);
    bool ExecOrReport(const char* sql);
    void ReportCheckpointFailure();

    // The background checkpoint: started once the file is ready, woken by the commit hook.
    static int OnCommit(void* self, sqlite3* db, const char* name, int frames);
    void StartCheckpointer();
    void StopCheckpointer();
    void RunCheckpointer();
    bool FoldBack(sqlite3* db);
    static int OnBusy(void* self, int attempts);

    std::string _path;
    Options _options;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    bool _openReadOnly = false;                    // the file or its folder cannot be written
    std::unique_ptr<MemoryKeyValueStore> _unsaved; // set once the file cannot be written
    int _groupDepth = 0;
    bool _groupBroken = false; // a write of the open group failed, or its transaction is gone

    std::thread _checkpointer;
    std::mutex _checkpointMutex; // guards _stop and _wakeRequested
    std::condition_variable _checkpointWake;
    bool _stop = false;
    bool _wakeRequested = false;
    std::mutex _checkpointRun; // one checkpoint at a time, background or Checkpoint()
    std::atomic<bool> _dirty{false};
    std::atomic<int> _checkpointError{0};
    int _framesAtLastRequest = 0;
    std::chrono::steady_clock::time_point _busySince;
};

} // namespace Engine
