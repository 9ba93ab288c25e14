#include "text/line_diff.h"

namespace tarn {

namespace {

// A diagonal run of equal elements, from (x0, y0) to (x1, y1), in a part's own coordinates.
struct Snake {
    int64_t x0 = 0;
    int64_t y0 = 0;
    int64_t x1 = 0;
    int64_t y1 = 0;
};

class Differ {
  public:
    Differ(std::span<const uint32_t> a, std::span<const uint32_t> b, size_t budget)
        : m_a(a), m_b(b), m_matches(b.size(), unmatched_line), m_budget(budget) {}

    std::vector<int32_t> run() {
        compare(0, static_cast<int64_t>(m_a.size()), 0, static_cast<int64_t>(m_b.size()));
        return std::move(m_matches);
    }

  private:
    void match(int64_t x, int64_t y) {
        m_matches[static_cast<size_t>(y)] = static_cast<int32_t>(x);
    }

    void compare(int64_t alo, int64_t ahi, int64_t blo, int64_t bhi) {
        while (alo < ahi && blo < bhi && m_a[alo] == m_b[blo]) {
            match(alo++, blo++);
        }
        while (alo < ahi && blo < bhi && m_a[ahi - 1] == m_b[bhi - 1]) {
            match(--ahi, --bhi);
        }
        if (alo == ahi || blo == bhi) {
            return;
        }
        Snake snake;
        if (!middle_snake(alo, ahi, blo, bhi, snake)) {
            return; // the budget is spent: this part stays unmatched
        }
        const int64_t n = ahi - alo;
        const int64_t m = bhi - blo;
        if ((snake.x0 == n && snake.y0 == m) || (snake.x1 == 0 && snake.y1 == 0)) {
            return; // no smaller part to go on with
        }
        compare(alo, alo + snake.x0, blo, blo + snake.y0);
        for (int64_t i = 0; i < snake.x1 - snake.x0; ++i) {
            match(alo + snake.x0 + i, blo + snake.y0 + i);
        }
        compare(alo + snake.x1, ahi, blo + snake.y1, bhi);
    }

    // The furthest-reaching paths from both corners of the part, one difference more on each
    // side at a time, until they overlap; the snake where they do lies on a shortest path.
    bool middle_snake(int64_t alo, int64_t ahi, int64_t blo, int64_t bhi, Snake& snake) {
        const int64_t n = ahi - alo;
        const int64_t m = bhi - blo;
        const int64_t delta = n - m;
        const bool odd = (delta & 1) != 0;
        const int64_t most = (n + m + 1) / 2;
        m_offset = most + 1;
        m_forward.assign(static_cast<size_t>(2 * most + 3), 0);
        m_backward.assign(static_cast<size_t>(2 * most + 3), 0);
        const auto forward_equal = [&](int64_t x, int64_t y) {
            return m_a[alo + x] == m_b[blo + y];
        };
        // Backward, the coordinates count from the part's far corner.
        const auto backward_equal = [&](int64_t x, int64_t y) {
            return m_a[ahi - 1 - x] == m_b[bhi - 1 - y];
        };
        for (int64_t d = 0; d <= most; ++d) {
            for (int64_t k = -d; k <= d; k += 2) {
                if (!spend()) {
                    return false;
                }
                const Reach reach = extend(m_forward, k, d, n, m, forward_equal);
                if (odd && k >= delta - (d - 1) && k <= delta + (d - 1) &&
                    reach.x + at(m_backward, delta - k) >= n) {
                    snake = Snake{reach.x0, reach.x0 - k, reach.x, reach.x - k};
                    return true;
                }
            }
            for (int64_t k = -d; k <= d; k += 2) {
                if (!spend()) {
                    return false;
                }
                const Reach reach = extend(m_backward, k, d, n, m, backward_equal);
                if (!odd && delta - k >= -d && delta - k <= d &&
                    reach.x + at(m_forward, delta - k) >= n) {
                    snake = Snake{n - reach.x, m - (reach.x - k), n - reach.x0, m - (reach.x0 - k)};
                    return true;
                }
            }
        }
        return false;
    }

    struct Reach {
        int64_t x0 = 0; // where the path enters the diagonal
        int64_t x = 0;  // where its run of equal elements ends
    };

    // The path on diagonal k one difference further, from the neighbour that reached further,
    // then along the equal elements.
    template <class Equal>
    Reach extend(std::vector<int64_t>& reached, int64_t k, int64_t d, int64_t n, int64_t m,
                 const Equal& equal) {
        int64_t x = (k == -d || (k != d && at(reached, k - 1) < at(reached, k + 1)))
                        ? at(reached, k + 1)
                        : at(reached, k - 1) + 1;
        const int64_t x0 = x;
        while (x < n && x - k < m && equal(x, x - k)) {
            ++x;
        }
        at(reached, k) = x;
        return Reach{x0, x};
    }

    int64_t& at(std::vector<int64_t>& reached, int64_t k) const {
        return reached[static_cast<size_t>(k + m_offset)];
    }

    bool spend() {
        if (m_budget == 0) {
            return false;
        }
        --m_budget;
        return true;
    }

    std::span<const uint32_t> m_a;
    std::span<const uint32_t> m_b;
    std::vector<int32_t> m_matches;
    size_t m_budget;
    std::vector<int64_t> m_forward;
    std::vector<int64_t> m_backward;
    int64_t m_offset = 0; // of diagonal 0 in both
};

} // namespace

std::vector<int32_t> diff_lines(std::span<const uint32_t> a, std::span<const uint32_t> b,
                                size_t budget) {
    return Differ(a, b, budget).run();
}

} // namespace tarn
