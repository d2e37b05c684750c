#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// The player's profile storage: text keys holding either a 32-bit integer or a text. The profile
// component reads and writes through it; the hosts give the SQLite store, tests the in-memory one.
// A key holds one kind at a time: writing the other kind replaces it, and reading a key as the kind it
// does not hold gives the default, as an absent key does (HasKey still says it exists). Every write is
// kept when it returns; the store is used from the main thread only.
class KeyValueStore {
public:
    virtual ~KeyValueStore();

    // Reads, with the value to give when the key is absent or holds the other kind.
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;

    // Writes.
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;

    // A group of writes kept together or not at all: everything `writes` writes commits when it returns,
    // nothing if it throws (the exception goes on), fails to write or the game dies first. A group
    // inside a group joins it and commits with the outermost; a throwing inner group takes back only
    // its own writes.
    void Atomically(const std::function<void()>& writes);

    // A moment the game chooses (menu, quit) for the store to tidy up its files; writes never wait for it.
    virtual void Checkpoint();

    // Grows with every call that may change what the store holds (a write, a delete, a group ended), so
    // a reader may keep what it read for as long as this stays the same.
    uint64_t Revision() const { return _revision; }

protected:
    // Every store calls this at the start of each write, delete and group end.
    void Changed() { ++_revision; }

    // A store's side of Atomically: a group begins, then ends keeping or dropping what it wrote. A
    // store that keeps nothing itself needs neither.
    virtual void BeginGroup();
    virtual void EndGroup(bool keep);

private:
    uint64_t _revision = 0;
};

} // namespace Engine
