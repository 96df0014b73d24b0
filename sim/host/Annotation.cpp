#include "sim/host/Annotation.h"

namespace zsim {

Annotation::Annotation(int index, bool exclusive, double size, const VECTOR3& colour)
    : index_(index), exclusive_(exclusive), size_(size), colour_(colour) {}

void Annotation::SetPos(double x1, double y1, double x2, double y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
}

bool Annotation::SetText(const char* text) {
    // Most calls rewrite the same text every step; compare first so nothing is allocated then.
    if (text == nullptr) {
        if (text_.empty()) {
            return false;
        }
        text_.clear();
        return true;
    }
    if (text_ == text) {
        return false;
    }
    text_.assign(text);
    return true;
}

}  // namespace zsim
