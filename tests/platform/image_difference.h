#pragma once

#include <QtGui/QImage>

#include <algorithm>
#include <cstdlib>

namespace quorvel::platform {

// The largest difference of one colour channel between two images of one size.
inline int largest_difference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (int shift : {0, 8, 16, 24}) {
                largest = std::max(largest, std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                                     static_cast<int>((q >> shift) & 0xFF)));
            }
        }
    }
    return largest;
}

}  // namespace quorvel::platform
