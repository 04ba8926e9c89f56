#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Which of the 32 physics layers meet. Symmetric; project data fills it.
class LayerMatrix {
public:
    static LayerMatrix all() {
        LayerMatrix m;
        m.rows_.fill(0xffffffffu);
        return m;
    }
    static LayerMatrix none() { return LayerMatrix(); }

    bool meets(int a, int b) const {
        if (a < 0 || a > 31 || b < 0 || b > 31) return false;
        return (rows_[a] >> b) & 1u;
    }
    void set(int a, int b, bool meet) {
        if (a < 0 || a > 31 || b < 0 || b > 31) return;
        if (meet) {
            rows_[a] |= 1u << b;
            rows_[b] |= 1u << a;
        } else {
            rows_[a] &= ~(1u << b);
            rows_[b] &= ~(1u << a);
        }
    }
    bool operator==(const LayerMatrix&) const = default;

    // The project's matrix, used by every new physics world.
    static LayerMatrix& project() {
        static LayerMatrix m = all();
        return m;
    }

private:
    std::array<uint32_t, 32> rows_{};
};

}  // namespace engine
