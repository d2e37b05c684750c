// Write latency of the SQLite profile store: every write is committed before it returns, and none may
// wait for the write-ahead log to be folded back. Prints percentiles rather than means because one
// stalled write is what a player notices. Usage: store_bench [folder] (default: the temp folder). On a
// shared machine, `chrt -f 50 store_bench` keeps other programs' scheduling out of the maxima; the reads
// line shows how much of a maximum is the machine rather than the store.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/SqliteKeyValueStore.h"

namespace {
using Clock = std::chrono::steady_clock;

constexpr int kWrites = 100000;
constexpr int kKeys = 60; // about as many as the game's profile holds

struct Percentiles {
    double median, p90, p99, p999, max;
    long over2ms;
};

Percentiles Summarize(std::vector<double> micros) {
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros[size_t(q * double(micros.size() - 1))]; };
    const long over = std::count_if(micros.begin(), micros.end(), [](double us) { return us > 2000.0; });
    return {at(0.5), at(0.9), at(0.99), at(0.999), micros.back(), over};
}

void Print(const char* title, const std::vector<double>& micros) {
    const Percentiles p = Summarize(micros);
    std::printf("%-30s n=%-7zu median %6.2f us  p90 %6.2f us  p99 %7.2f us  p99.9 %7.2f us  max %8.2f us  "
                "over 2 ms: %ld\n",
                title, micros.size(), p.median, p.p90, p.p99, p.p999, p.max, p.over2ms);
}

double Megabytes(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0.0 : double(size) / 1e6;
}

// A list of the length of the profile's longest lists, different on every write.
std::string ListText(int i) {
    std::string text = "[";
    for (int n = 0; n < 12; ++n) {
        text.append(std::to_string((i + n) % 1000)).append(n < 11 ? "," : "]");
    }
    return text;
}

// A card map: twelve named members, the profile's longest values.
std::string CardMapText(int i) {
    static const char* const names[] = {"Attack",
                                        "Health",
                                        "AttackSpeed",
                                        "AttackRange",
                                        "Regeneration",
                                        "Caps",
                                        "CriticalAttackChance",
                                        "SlowDown",
                                        "Paralysis",
                                        "EnemiesMoveBack",
                                        "ChanceToRevive",
                                        "InstantKill"};
    std::string text = "{";
    for (int n = 0; n < 12; ++n) {
        text.append("\"").append(names[n]).append("\":").append(std::to_string((i + n) % 10 - 1));
        text.append(n < 11 ? "," : "}");
    }
    return text;
}

// The mix the game writes: mostly integers, one in eight a list, one in eight a card map.
class Writer {
public:
    explicit Writer(Engine::SqliteKeyValueStore& store) : _store(store) {
        for (int k = 0; k < kKeys; ++k) {
            _keys.push_back("ProfileKey" + std::to_string(k) + (k % 4 == 3 ? "CountersString" : ""));
        }
    }

    // Times one write, committed when it returns.
    double TimedWrite() {
        const int i = _count++;
        const std::string& key = _keys[size_t(i % kKeys)];
        const std::string text = i % 8 == 3 ? ListText(i) : i % 8 == 7 ? CardMapText(i) : std::string();
        const auto start = Clock::now();
        if (text.empty()) {
            _store.SetInt(key, i);
        } else {
            _store.SetString(key, text);
        }
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }

    double TimedRead() {
        const int i = _count++;
        const auto start = Clock::now();
        _sum += _store.GetInt(_keys[size_t(i % kKeys)], 0);
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }

    long long Sum() const { return _sum; }

private:
    Engine::SqliteKeyValueStore& _store;
    std::vector<std::string> _keys;
    int _count = 0;
    long long _sum = 0;
};

// Bursts of writes with a pause between them, as the game writes (a purchase, a wave, a menu).
std::vector<double> Bursts(Writer& writer, const std::string& wal, int bursts, int perBurst,
                           std::chrono::milliseconds pause, double& walPeak) {
    std::vector<double> micros;
    for (int b = 0; b < bursts; ++b) {
        for (int n = 0; n < perBurst; ++n) {
            micros.push_back(writer.TimedWrite());
        }
        walPeak = std::max(walPeak, Megabytes(wal));
        std::this_thread::sleep_for(pause);
    }
    return micros;
}
} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? std::filesystem::path(argv[1])
                                                  : std::filesystem::temp_directory_path() /
                                                        ("holdout-store-bench-" + std::to_string(getpid()));
    const std::string path = (folder / "profile.db").string();
    const std::string wal = path + "-wal";
    std::filesystem::remove_all(folder);

    auto store = Engine::SqliteKeyValueStore::Open(path);
    if (!store) {
        std::fprintf(stderr, "cannot open %s\n", path.c_str());
        return 1;
    }
    std::printf("profile: %s\n", path.c_str());
    Writer writer(*store);

    // 1. The game's pattern on a fresh profile: the WAL must stay small.
    double walPeak = 0;
    Print("bursts of 25, 16 ms apart", Bursts(writer, wal, 200, 25, std::chrono::milliseconds(16), walPeak));
    Print("bursts of 25, 2 ms apart", Bursts(writer, wal, 400, 25, std::chrono::milliseconds(2), walPeak));
    std::printf("  WAL file at most %.2f MB during the bursts\n", walPeak);

    // 2. A tight loop of single writes: the worst case, the WAL cannot start over until it ends.
    std::vector<double> micros;
    micros.reserve(kWrites);
    walPeak = 0;
    for (int i = 0; i < kWrites; ++i) {
        micros.push_back(writer.TimedWrite());
        if (i % 1000 == 0) {
            walPeak = std::max(walPeak, Megabytes(wal));
        }
    }
    Print("100k writes, tight loop", micros);
    std::printf("  WAL file %.1f MB at the end of the loop\n", Megabytes(wal));

    // 3. After it the WAL is folded back in the first pause and reused from its start.
    walPeak = 0;
    Print("bursts after the loop", Bursts(writer, wal, 100, 25, std::chrono::milliseconds(16), walPeak));

    micros.clear();
    for (int i = 0; i < kWrites; ++i) {
        micros.push_back(writer.TimedRead());
    }
    Print("100k reads", micros);

    // 4. The game's own checkpoint (menu, quit) gives the file's space back.
    const auto start = Clock::now();
    store->Checkpoint();
    std::printf("Checkpoint(): %.2f ms, WAL file %.2f MB after it\n",
                std::chrono::duration<double, std::milli>(Clock::now() - start).count(), Megabytes(wal));
    store.reset();
    std::filesystem::remove_all(folder);
    return writer.Sum() == 42 ? 2 : 0;
}
