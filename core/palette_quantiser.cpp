#include "core/palette_quantiser.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace core {
namespace {

// The histogram holds 5 bits a channel, as Wu's has it, or 6 when the picture's colours fill
// too few cells of 5 bits for a palette of all its entries. Index 0 of each axis stays zero so
// that the summed moments of any box come from eight corners.
constexpr int kCoarseBits = 5, kFineBits = 6;

struct Moments {
  std::int64_t weight = 0, r = 0, g = 0, b = 0, squares = 0;

  void Add(const Moments& o, int sign) {
    weight += sign * o.weight;
    r += sign * o.r;
    g += sign * o.g;
    b += sign * o.b;
    squares += sign * o.squares;
  }
  // What the box's pixels add to the picture's summed squared error against the box's mean is
  // squares minus this: the larger, the better a cut.
  double Spread() const {
    if (weight == 0) return 0;
    const double sr = static_cast<double>(r), sg = static_cast<double>(g),
                 sb = static_cast<double>(b);
    return (sr * sr + sg * sg + sb * sb) / static_cast<double>(weight);
  }
};

// Lower bounds exclusive, upper bounds inclusive, in histogram cells.
struct Box {
  explicit Box(int side = 0) : hi{side - 1, side - 1, side - 1} {}
  std::array<int, 3> lo{0, 0, 0}, hi;
  int Cells() const { return (hi[0] - lo[0]) * (hi[1] - lo[1]) * (hi[2] - lo[2]); }
};

class Histogram {
 public:
  explicit Histogram(int bits)
      : shift_(8 - bits),
        side_((1 << bits) + 1),
        cells_(static_cast<std::size_t>(side_) * side_ * side_) {}

  int Side() const { return side_; }

  void AddRun(const std::uint8_t* bgr, std::int64_t count) {
    const int b = bgr[0], g = bgr[1], r = bgr[2];
    Moments& m = At((r >> shift_) + 1, (g >> shift_) + 1, (b >> shift_) + 1);
    m.weight += count;
    m.r += count * r;
    m.g += count * g;
    m.b += count * b;
    m.squares += count * (r * r + g * g + b * b);
  }

  // Turns each cell into the sum of all cells at or below it on every axis.
  void Accumulate() {
    for (int axis = 0; axis < 3; ++axis)
      for (int r = 1; r < side_; ++r)
        for (int g = 1; g < side_; ++g)
          for (int b = 1; b < side_; ++b) {
            const int p[3] = {r - (axis == 0), g - (axis == 1), b - (axis == 2)};
            At(r, g, b).Add(At(p[0], p[1], p[2]), 1);
          }
  }

  Moments Sum(const Box& box) const {
    Moments m;
    for (int corner = 0; corner < 8; ++corner) {
      const int r = corner & 1 ? box.lo[0] : box.hi[0];
      const int g = corner & 2 ? box.lo[1] : box.hi[1];
      const int b = corner & 4 ? box.lo[2] : box.hi[2];
      const int lows = (corner & 1) + (corner >> 1 & 1) + (corner >> 2 & 1);
      m.Add(cells_[Index(r, g, b)], lows % 2 ? -1 : 1);
    }
    return m;
  }

 private:
  std::size_t Index(int r, int g, int b) const {
    const auto side = static_cast<std::size_t>(side_);
    return (static_cast<std::size_t>(r) * side + static_cast<std::size_t>(g)) * side +
           static_cast<std::size_t>(b);
  }
  Moments& At(int r, int g, int b) { return cells_[Index(r, g, b)]; }

  int shift_, side_;
  std::vector<Moments> cells_;
};

double Variance(const Histogram& h, const Box& box) {
  if (box.Cells() <= 1) return 0;  // a single cell cannot be cut
  const Moments m = h.Sum(box);
  return static_cast<double>(m.squares) - m.Spread();
}

// Cuts box in two along the axis and at the place that leave the least squared error; false when
// its pixels all lie in one slice of every axis.
bool Cut(const Histogram& h, Box& box, Box& upper) {
  const Moments whole = h.Sum(box);
  double best = -1;
  int bestAxis = -1, bestAt = 0;
  for (int axis = 0; axis < 3; ++axis)
    for (int at = box.lo[axis] + 1; at < box.hi[axis]; ++at) {
      Box lower = box;
      lower.hi[axis] = at;
      const Moments below = h.Sum(lower);
      Moments above = whole;
      above.Add(below, -1);
      if (below.weight == 0 || above.weight == 0) continue;
      const double spread = below.Spread() + above.Spread();
      if (spread > best) {
        best = spread;
        bestAxis = axis;
        bestAt = at;
      }
    }
  if (bestAxis < 0) return false;
  upper = box;
  upper.lo[static_cast<std::size_t>(bestAxis)] = bestAt;
  box.hi[static_cast<std::size_t>(bestAxis)] = bestAt;
  return true;
}

std::vector<std::uint32_t> Quantise(const std::uint8_t* topDownRows, int width, int height,
                                    std::size_t stride, int maxColours, int bits) {
  Histogram histogram(bits);
  // Screenshots hold long runs of one colour: each run is counted once.
  for (int y = 0; y < height; ++y) {
    // Pointers, not int offsets: 3 bytes a pixel pass an int from 715,827,883 pixels a row.
    const std::uint8_t* px = topDownRows + static_cast<std::size_t>(y) * stride;
    const std::uint8_t* const end = px + 3 * static_cast<std::size_t>(width);
    const std::uint8_t* runStart = px;
    for (px += 3; px != end; px += 3)
      if (px[0] != px[-3] || px[1] != px[-2] || px[2] != px[-1]) {
        histogram.AddRun(runStart, (px - runStart) / 3);
        runStart = px;
      }
    histogram.AddRun(runStart, (end - runStart) / 3);
  }
  histogram.Accumulate();

  std::vector<Box> boxes{Box(histogram.Side())};
  std::vector<double> variance{Variance(histogram, boxes[0])};
  while (boxes.size() < static_cast<std::size_t>(maxColours)) {
    const auto most = std::max_element(variance.begin(), variance.end());
    if (*most <= 0) break;
    const std::size_t i = static_cast<std::size_t>(most - variance.begin());
    Box upper;
    if (!Cut(histogram, boxes[i], upper)) {
      variance[i] = 0;
      continue;
    }
    boxes.push_back(upper);
    variance[i] = Variance(histogram, boxes[i]);
    variance.push_back(Variance(histogram, upper));
  }

  std::vector<std::uint32_t> palette;
  for (const Box& box : boxes) {
    const Moments m = histogram.Sum(box);
    if (m.weight == 0) continue;
    auto mean = [&m](std::int64_t sum) {
      return static_cast<std::uint32_t>((sum + m.weight / 2) / m.weight);
    };
    palette.push_back(mean(m.r) << 16 | mean(m.g) << 8 | mean(m.b));
  }
  return palette;
}

}  // namespace

std::vector<std::uint32_t> QuantisedPalette(const std::uint8_t* topDownRows, int width, int height,
                                            std::size_t stride, int maxColours) {
  if (width <= 0 || height <= 0 || maxColours <= 0) return {};
  maxColours = std::min(maxColours, 256);
  std::vector<std::uint32_t> palette =
      Quantise(topDownRows, width, height, stride, maxColours, kCoarseBits);
  if (palette.size() < static_cast<std::size_t>(maxColours))
    palette = Quantise(topDownRows, width, height, stride, maxColours, kFineBits);
  return palette;
}

}  // namespace core
