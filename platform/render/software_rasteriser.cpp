#include "platform/render/software_rasteriser.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/math.h"

namespace engine {
namespace {

// Nearest integer of a 16.16 value without a libm call in the row loop.
inline int64_t fixed(float x) {
    float f = x * 65536.0f;
    return static_cast<int64_t>(f + (f >= 0 ? 0.5f : -0.5f));
}

// std::ceil of a value already clamped to a small range, without the libm
// call SSE2 code makes of it (it runs twice per row).
inline int ceilInt(float x) {
    int i = static_cast<int>(x);  // truncates towards zero
    return i + (static_cast<float>(i) < x ? 1 : 0);
}

// (x * y) / 255 for bytes, exact for 0 and 255.
inline uint32_t mul255(uint32_t x, uint32_t y) {
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

struct Tint {
    uint32_t r, g, b, a;
    bool identity;
};

// One texel (or the solid colour) onto one target pixel.
template <SoftwareRasteriser::Blend kBlend, bool kIdentity>
inline void plot(uint32_t* d, uint32_t s, const Tint& t) {
    uint32_t sa = s >> 24, sr = (s >> 16) & 255, sg = (s >> 8) & 255, sb = s & 255;
    if constexpr (!kIdentity) {
        sa = mul255(sa, t.a), sr = mul255(sr, t.r), sg = mul255(sg, t.g), sb = mul255(sb, t.b);
    }
    if constexpr (kBlend == SoftwareRasteriser::Blend::Opaque) {
        *d = 0xFF000000u | (sr << 16) | (sg << 8) | sb;
    } else if constexpr (kBlend == SoftwareRasteriser::Blend::Alpha) {
        if (sa == 0) return;
        if (sa == 255) {
            *d = 0xFF000000u | (sr << 16) | (sg << 8) | sb;
            return;
        }
        // Red and blue in one word, green in another: two multiplies a pixel.
        uint32_t w = sa + (sa >> 7), iw = 256 - w;  // 0..256
        uint32_t dv = *d;
        uint32_t srb = (sr << 16) | sb, sgg = sg << 8;
        uint32_t rb = ((srb * w + (dv & 0xFF00FFu) * iw) >> 8) & 0xFF00FFu;
        uint32_t gg = ((sgg * w + (dv & 0x00FF00u) * iw) >> 8) & 0x00FF00u;
        uint32_t da = sa + (((dv >> 24) * iw) >> 8);
        *d = (da << 24) | rb | gg;
    } else {
        if (sa == 0) return;
        uint32_t dv = *d;
        uint32_t dr = std::min(255u, ((dv >> 16) & 255) + mul255(sr, sa));
        uint32_t dg = std::min(255u, ((dv >> 8) & 255) + mul255(sg, sa));
        uint32_t db = std::min(255u, (dv & 255) + mul255(sb, sa));
        *d = (dv & 0xFF000000u) | (dr << 16) | (dg << 8) | db;
    }
}

struct Span {
    // Texture walk: texel coordinates in 16.16 fixed point.
    int64_t u, v, du, dv;
    const uint8_t* pixels;
    int pitch, w, h;
};

// A run of texels onto a run of pixels, with no branch per pixel, so the
// compiler turns each loop into vector code (SSE/AVX here, wasm SIMD in the
// browser build). Each gives exactly what plot() gives pixel by pixel: for
// alpha, a weight of 0 leaves the pixel and 256 replaces it.
typedef uint8_t Bytes16 __attribute__((vector_size(16)));
typedef uint8_t Bytes8 __attribute__((vector_size(8)));
typedef uint16_t Lanes8 __attribute__((vector_size(16)));

// Two pixels' channels times the tint's, mul255 in each 16-bit lane (a
// product of bytes plus 128 stays below 65,536).
inline Lanes8 tintLanes(Lanes8 s, Lanes8 tint) {
    Lanes8 t = s * tint + 128;
    return (t + (t >> 8)) >> 8;
}

template <bool kIdentity>
inline void tintRun(uint32_t* s, int n, const Tint& t) {
    if constexpr (!kIdentity) {
        const auto b = static_cast<uint16_t>(t.b), g = static_cast<uint16_t>(t.g), r = static_cast<uint16_t>(t.r), a = static_cast<uint16_t>(t.a);
        const Lanes8 tint = {b, g, r, a, b, g, r, a};
        int i = 0;
        for (; i + 2 <= n; i += 2) {
            Bytes8 sb;
            std::memcpy(&sb, s + i, 8);
            Bytes8 out = __builtin_convertvector(tintLanes(__builtin_convertvector(sb, Lanes8), tint), Bytes8);
            std::memcpy(s + i, &out, 8);
        }
        for (; i < n; ++i) {
            uint32_t v = s[i];
            s[i] = (mul255(v >> 24, t.a) << 24) | (mul255((v >> 16) & 255, t.r) << 16) | (mul255((v >> 8) & 255, t.g) << 8) | mul255(v & 255, t.b);
        }
    }
}

inline void opaqueRun(uint32_t* __restrict d, const uint32_t* __restrict s, int n) {
    for (int i = 0; i < n; ++i) d[i] = s[i] | 0xFF000000u;
}

// Red and blue in one word, green in another: two multiplies a pixel.
inline uint32_t alphaPixel(uint32_t sv, uint32_t dv) {
    uint32_t sa = sv >> 24;
    uint32_t w = sa + (sa >> 7), iw = 256 - w;  // 0..256
    uint32_t rb = (((sv & 0xFF00FFu) * w + (dv & 0xFF00FFu) * iw) >> 8) & 0xFF00FFu;
    uint32_t gg = (((sv & 0x00FF00u) * w + (dv & 0x00FF00u) * iw) >> 8) & 0x00FF00u;
    uint32_t da = sa + (((dv >> 24) * iw) >> 8);
    return (da << 24) | rb | gg;
}

// Four pixels at a time, one 16-bit lane per channel: c * w + d * iw stays
// below 65,536, so the lanes give alphaPixel's result exactly. The alpha lane
// takes the source alpha plus what is left of the target's.
inline Lanes8 blendLanes(Lanes8 s, Lanes8 d) {
    const Lanes8 colour = {0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0};
    Lanes8 a = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7);
    Lanes8 w = a + (a >> 7), iw = 256 - w;
    return (((s & colour) * w + d * iw) >> 8) + (s & ~colour);
}

// Four texels onto four pixels through a blend of 16-bit lanes (two pixels
// a call).
template <class Blend>
inline void fourPixels(uint32_t* d, const uint32_t* s, Blend blend) {
    Bytes16 sb, db;
    std::memcpy(&sb, s, 16);
    std::memcpy(&db, d, 16);
    Bytes8 sLo = __builtin_shufflevector(sb, sb, 0, 1, 2, 3, 4, 5, 6, 7), sHi = __builtin_shufflevector(sb, sb, 8, 9, 10, 11, 12, 13, 14, 15);
    Bytes8 dLo = __builtin_shufflevector(db, db, 0, 1, 2, 3, 4, 5, 6, 7), dHi = __builtin_shufflevector(db, db, 8, 9, 10, 11, 12, 13, 14, 15);
    Bytes8 lo = __builtin_convertvector(blend(__builtin_convertvector(sLo, Lanes8), __builtin_convertvector(dLo, Lanes8)), Bytes8);
    Bytes8 hi = __builtin_convertvector(blend(__builtin_convertvector(sHi, Lanes8), __builtin_convertvector(dHi, Lanes8)), Bytes8);
    Bytes16 out = __builtin_shufflevector(lo, hi, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    std::memcpy(d, &out, 16);
}

// Four source words at once: all opaque (a copy), all clear (nothing to
// do) or a mix. A picture's inside is opaque and its margins clear, so most
// groups take one of the first two.
constexpr uint64_t kAlphaPair = 0xFF000000FF000000ull;

inline void alphaRun(uint32_t* __restrict d, const uint32_t* __restrict s, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        uint64_t s01, s23;
        std::memcpy(&s01, s + i, 8);
        std::memcpy(&s23, s + i + 2, 8);
        if ((s01 & s23 & kAlphaPair) == kAlphaPair) {
            std::memcpy(d + i, s + i, 16);
            continue;
        }
        if (((s01 | s23) & kAlphaPair) == 0) continue;
        fourPixels(d + i, s + i, blendLanes);
    }
    for (; i < n; ++i) d[i] = alphaPixel(s[i], d[i]);
}

// Additive, in the same lanes: each colour channel gains mul255(c, a),
// saturating at 255; the target keeps its alpha.
inline Lanes8 addLanes(Lanes8 s, Lanes8 d) {
    const Lanes8 colour = {0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0};
    Lanes8 a = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7);
    Lanes8 t = s * a + 128;
    Lanes8 sum = d + (((t + (t >> 8)) >> 8) & colour);
    return sum | (0 - (sum >> 8));  // above 255: all ones, 255 once narrowed
}

inline void addRun(uint32_t* __restrict d, const uint32_t* __restrict s, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        uint64_t s01, s23;
        std::memcpy(&s01, s + i, 8);
        std::memcpy(&s23, s + i + 2, 8);
        if (((s01 | s23) & kAlphaPair) == 0) continue;
        fourPixels(d + i, s + i, addLanes);
    }
    for (; i < n; ++i) plot<SoftwareRasteriser::Blend::Add, true>(d + i, s[i], Tint{255, 255, 255, 255, true});
}

// One colour over a run (panels, bars, fills): its weighted channels are
// the same for every pixel.
inline void solidAlphaRun(uint32_t* d, uint32_t colour, int n) {
    uint32_t a = colour >> 24;
    if (a == 255) {
        std::fill(d, d + n, colour);
        return;
    }
    if (a == 0) return;
    const uint16_t w = static_cast<uint16_t>(a + (a >> 7)), iw = static_cast<uint16_t>(256 - w);
    auto ch = [&](int shift) { return static_cast<uint16_t>(((colour >> shift) & 255u) * w); };
    const Lanes8 weighted = {ch(0), ch(8), ch(16), 0, ch(0), ch(8), ch(16), 0};
    const Lanes8 alpha = {0, 0, 0, static_cast<uint16_t>(a), 0, 0, 0, static_cast<uint16_t>(a)};
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Bytes16 db;
        std::memcpy(&db, d + i, 16);
        Bytes8 dLo = __builtin_shufflevector(db, db, 0, 1, 2, 3, 4, 5, 6, 7), dHi = __builtin_shufflevector(db, db, 8, 9, 10, 11, 12, 13, 14, 15);
        Bytes8 lo = __builtin_convertvector(((weighted + __builtin_convertvector(dLo, Lanes8) * iw) >> 8) + alpha, Bytes8);
        Bytes8 hi = __builtin_convertvector(((weighted + __builtin_convertvector(dHi, Lanes8) * iw) >> 8) + alpha, Bytes8);
        Bytes16 out = __builtin_shufflevector(lo, hi, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        std::memcpy(d + i, &out, 16);
    }
    for (; i < n; ++i) d[i] = alphaPixel(colour, d[i]);
}

template <SoftwareRasteriser::Blend kBlend>
inline void blendRun(uint32_t* d, const uint32_t* s, int n) {
    if constexpr (kBlend == SoftwareRasteriser::Blend::Opaque) {
        opaqueRun(d, s, n);
    } else if constexpr (kBlend == SoftwareRasteriser::Blend::Alpha) {
        alphaRun(d, s, n);
    } else {
        addRun(d, s, n);
    }
}

// Texels are gathered into a small buffer first, so the blend runs over
// contiguous words whatever the mapping.
constexpr int kRun = 256;

template <SoftwareRasteriser::Blend kBlend, bool kIdentity, bool kTextured>
inline void fillRow(uint32_t* row, int x0, int x1, Span s, const Tint& t, uint32_t solid) {
    if constexpr (!kTextured) {
        if constexpr (kBlend == SoftwareRasteriser::Blend::Add) {
            for (int x = x0; x < x1; ++x) plot<kBlend, kIdentity>(row + x, solid, t);
        } else if constexpr (kBlend == SoftwareRasteriser::Blend::Opaque) {
            std::fill(row + x0, row + x1, solid | 0xFF000000u);
        } else {
            solidAlphaRun(row + x0, solid, x1 - x0);
        }
    } else {
        // The walk is linear: when both ends fall inside the texture, every
        // texel between does too and needs no clamping.
        int64_t uEnd = s.u + s.du * (x1 - x0 - 1), vEnd = s.v + s.dv * (x1 - x0 - 1);
        int64_t maxU = static_cast<int64_t>(s.w) << 16, maxV = static_cast<int64_t>(s.h) << 16;
        bool inside = s.u >= 0 && s.v >= 0 && uEnd >= 0 && vEnd >= 0 && s.u < maxU && s.v < maxV && uEnd < maxU && vEnd < maxV;
        // Untransformed: one texel per pixel along one texture row, read in place.
        if (kIdentity && inside && s.du == (int64_t{1} << 16) && s.dv == 0) {
            const auto* src = reinterpret_cast<const uint32_t*>(s.pixels + static_cast<ptrdiff_t>(s.v >> 16) * s.pitch) + (s.u >> 16);
            blendRun<kBlend>(row + x0, src, x1 - x0);
            return;
        }
        uint32_t run[kRun];
        for (int x = x0; x < x1; x += kRun) {
            int n = std::min(kRun, x1 - x);
            if (inside) {
                // Inside a texture of at most 4096 texels a side, 16.16
                // positions fit 32 bits: the index arithmetic vectorises.
                const auto* texels = reinterpret_cast<const uint32_t*>(s.pixels);
                const auto stride = static_cast<int32_t>(s.pitch / 4);
                const auto u = static_cast<int32_t>(s.u), v = static_cast<int32_t>(s.v), du = static_cast<int32_t>(s.du), dv = static_cast<int32_t>(s.dv);
                for (int i = 0; i < n; ++i) run[i] = texels[((v + dv * i) >> 16) * stride + ((u + du * i) >> 16)];
                s.u += s.du * n;
                s.v += s.dv * n;
            } else {
                for (int i = 0; i < n; ++i) {
                    int tu = std::clamp(static_cast<int>(s.u >> 16), 0, s.w - 1), tv = std::clamp(static_cast<int>(s.v >> 16), 0, s.h - 1);
                    run[i] = reinterpret_cast<const uint32_t*>(s.pixels + static_cast<ptrdiff_t>(tv) * s.pitch)[tu];
                    s.u += s.du;
                    s.v += s.dv;
                }
            }
            tintRun<kIdentity>(run, n, t);
            blendRun<kBlend>(row + x, run, n);
        }
    }
}

// A polygon ready for its rows: each edge bounds a row from the left or the
// right at a point that moves linearly with y (bound = alpha + beta * yc).
struct Edge {
    float alpha, beta;
};
struct Rows {
    Edge lefts[8], rights[8];
    int nl = 0, nr = 0;
    float yMinFlat = -1e30f, yMaxFlat = 1e30f;
    int y0 = 0, y1 = 0, clipX0 = 0, clipX1 = 0;
    uint8_t* base = nullptr;
    int pitch = 0;
    // The texel mapping: texel = (u00, v00) + (dudx, dvdx) * x + (dudy, dvdy) * y.
    float dudx = 0, dudy = 0, dvdx = 0, dvdy = 0, u00 = 0, v00 = 0;
    Span span{0, 0, 0, 0, nullptr, 0, 1, 1};
    Tint tint{255, 255, 255, 255, true};
    uint32_t solid = 0;
};

// The row loop, one copy for each blend and kind of source, with the row's
// fill inlined: a row of a small part is only some thirty pixels, so its
// set-up counts.
template <SoftwareRasteriser::Blend kBlend, bool kIdentity, bool kTextured>
void drawRows(const Rows& p) {
    Span span = p.span;
    const float clipLo = static_cast<float>(p.clipX0 - 1), clipHi = static_cast<float>(p.clipX1 + 1);
    for (int y = p.y0; y < p.y1; ++y) {
        float yc = static_cast<float>(y) + 0.5f;
        if (yc < p.yMinFlat || yc > p.yMaxFlat) continue;
        float left = -1e30f, right = 1e30f;
        for (int i = 0; i < p.nl; ++i) left = std::max(left, p.lefts[i].alpha + p.lefts[i].beta * yc);
        for (int i = 0; i < p.nr; ++i) right = std::min(right, p.rights[i].alpha + p.rights[i].beta * yc);
        // Left bound inclusive, right exclusive, on pixel centres: shared
        // edges of neighbouring polygons are drawn once.
        // Clamped to just outside the clip first, so the bounds convert safely
        // and the clip decides as before.
        int x0 = std::max(p.clipX0, ceilInt(std::clamp(left - 0.5f, clipLo, clipHi)));
        int x1 = std::min(p.clipX1, ceilInt(std::clamp(right - 0.5f, clipLo, clipHi)));
        if (x0 >= x1) continue;
        auto* out = reinterpret_cast<uint32_t*>(p.base + static_cast<ptrdiff_t>(y) * p.pitch);
        if constexpr (kTextured) {
            float xc = static_cast<float>(x0) + 0.5f;
            span.u = fixed(p.u00 + p.dudx * xc + p.dudy * yc);
            span.v = fixed(p.v00 + p.dvdx * xc + p.dvdy * yc);
        }
        fillRow<kBlend, kIdentity, kTextured>(out, x0, x1, span, p.tint, p.solid);
    }
}

using RowsFn = void (*)(const Rows&);

template <SoftwareRasteriser::Blend kBlend>
RowsFn pickRows(bool identity, bool textured) {
    if (textured) return identity ? &drawRows<kBlend, true, true> : &drawRows<kBlend, false, true>;
    return identity ? &drawRows<kBlend, true, false> : &drawRows<kBlend, false, false>;
}

}  // namespace

bool SoftwareRasteriser::supports(const SDL_Surface* target) {
    if (!target || !target->format) return false;
    Uint32 f = target->format->format;
    return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
}

void SoftwareRasteriser::begin(SDL_Surface* target, int clipX, int clipY, int clipW, int clipH) {
    target_ = target;
    clipX0_ = std::max(0, clipX);
    clipY0_ = std::max(0, clipY);
    clipX1_ = std::min(target ? target->w : 0, clipX + clipW);
    clipY1_ = std::min(target ? target->h : 0, clipY + clipH);
}

void SoftwareRasteriser::drawPolygon(const SDL_Surface* texture, const Vec2* p, const Vec2* uv, int n, uint8_t r, uint8_t g, uint8_t b, uint8_t a, Blend blend) {
    if (!target_ || n < 3 || a == 0 || clipX0_ >= clipX1_ || clipY0_ >= clipY1_) return;
    // Signed area: the edge tests below want the corners in one winding.
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2& q0 = p[i];
        const Vec2& q1 = p[(i + 1) % n];
        area += q0.x * q1.y - q1.x * q0.y;
    }
    if (std::abs(area) < 1e-6f) return;
    float sign = area > 0 ? 1.0f : -1.0f;

    float minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < n; ++i) minY = std::min(minY, p[i].y), maxY = std::max(maxY, p[i].y);
    // Pixel centres at +0.5; a row is drawn when its centre is inside.
    int y0 = std::max(clipY0_, static_cast<int>(std::ceil(minY - 0.5f)));
    int y1 = std::min(clipY1_, static_cast<int>(std::ceil(maxY - 0.5f)));
    if (y0 >= y1) return;

    Rows rows;
    rows.y0 = y0;
    rows.y1 = y1;
    rows.clipX0 = clipX0_;
    rows.clipX1 = clipX1_;
    rows.base = static_cast<uint8_t*>(target_->pixels);
    rows.pitch = target_->pitch;

    // The affine texel mapping from the first three corners (the polygons
    // drawn are parallelograms or parts of one).
    if (texture) {
        float tw = static_cast<float>(texture->w), th = static_cast<float>(texture->h);
        float x1 = p[1].x - p[0].x, y1v = p[1].y - p[0].y, x2 = p[2].x - p[0].x, y2v = p[2].y - p[0].y;
        float det = x1 * y2v - x2 * y1v;
        if (std::abs(det) < 1e-9f) return;
        float u1 = (uv[1].x - uv[0].x) * tw, v1 = (uv[1].y - uv[0].y) * th, u2 = (uv[2].x - uv[0].x) * tw, v2 = (uv[2].y - uv[0].y) * th;
        rows.dudx = (u1 * y2v - u2 * y1v) / det;
        rows.dudy = (u2 * x1 - u1 * x2) / det;
        rows.dvdx = (v1 * y2v - v2 * y1v) / det;
        rows.dvdy = (v2 * x1 - v1 * x2) / det;
        rows.u00 = uv[0].x * tw - rows.dudx * p[0].x - rows.dudy * p[0].y;
        rows.v00 = uv[0].y * th - rows.dvdx * p[0].x - rows.dvdy * p[0].y;
        rows.span.pixels = static_cast<const uint8_t*>(texture->pixels);
        rows.span.pitch = texture->pitch;
        rows.span.w = texture->w;
        rows.span.h = texture->h;
        rows.span.du = fixed(rows.dudx);
        rows.span.dv = fixed(rows.dvdx);
        rows.tint = {r, g, b, a, r == 255 && g == 255 && b == 255 && a == 255};
    }
    // Untextured, the colour is the texel; no tint on top of it.
    rows.solid = (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
    RowsFn draw = blend == Blend::Opaque ? pickRows<Blend::Opaque>(rows.tint.identity, texture != nullptr)
                  : blend == Blend::Add  ? pickRows<Blend::Add>(rows.tint.identity, texture != nullptr)
                                         : pickRows<Blend::Alpha>(rows.tint.identity, texture != nullptr);

    for (int i = 0; i < n && i < 8; ++i) {
        const Vec2& q0 = p[i];
        const Vec2& q1 = p[(i + 1) % n];
        float ex = q1.x - q0.x, ey = q1.y - q0.y;
        // Inside: k * px + c >= 0 with c = sign * (ex * (yc - q0.y) + ey * q0.x).
        float k = -sign * ey;
        if (k != 0) {
            Edge e{-sign * (ey * q0.x - ex * q0.y) / k, -sign * ex / k};
            if (k > 0)
                rows.lefts[rows.nl++] = e;
            else
                rows.rights[rows.nr++] = e;
        } else if (sign * ex > 0) {
            rows.yMinFlat = std::max(rows.yMinFlat, q0.y);  // inside below a flat edge
        } else if (sign * ex < 0) {
            rows.yMaxFlat = std::min(rows.yMaxFlat, q0.y);
        }
    }
    draw(rows);
}

}  // namespace engine
