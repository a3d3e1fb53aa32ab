#include <cstdio>

int main() {
    std::puts("Plot3D Sample Application: the sample window is not built yet.");
    return 0;
}
