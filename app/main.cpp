#include <cstdio>

int main() {
    std::puts("holdout: the host is being assembled");
    return 0;
}
