// A screen annotation: text the host draws over the simulation view at a position given as
// fractions of the screen, in a colour and size.
//
// Annotations belong to whoever created them. The host records the vessel on whose behalf it was
// calling into a module at the time (a display of that vessel being opened, a key on its display),
// and the focus vessel then, so tests and the transcript can ask for "the annotation of GL-01".
#pragma once

#include <string>

#include "OrbiterAPI.h"
#include "sim/host/Handles.h"

namespace zsim {

class Vessel;

class Annotation : public OrbiterNote {
public:
    Annotation(int index, bool exclusive, double size, const VECTOR3& colour);

    int Index() const { return index_; }  // creation order, from 0
    bool Exclusive() const { return exclusive_; }
    double Size() const { return size_; }
    const VECTOR3& Colour() const { return colour_; }
    double Left() const { return x1_; }
    double Top() const { return y1_; }
    double Right() const { return x2_; }
    double Bottom() const { return y2_; }
    void SetPos(double x1, double y1, double x2, double y2);

    const std::string& Text() const { return text_; }
    // Returns true when the text changed.
    bool SetText(const char* text);

    const Vessel* Owner() const { return owner_; }
    const Vessel* FocusAtCreation() const { return focusAtCreation_; }
    void SetOwner(const Vessel* owner, const Vessel* focus) {
        owner_ = owner;
        focusAtCreation_ = focus;
    }
    bool Deleted() const { return deleted_; }
    void MarkDeleted() { deleted_ = true; }

private:
    int index_;
    bool exclusive_;
    double size_;
    VECTOR3 colour_;
    double x1_ = 0.0;
    double y1_ = 0.0;
    double x2_ = 1.0;
    double y2_ = 1.0;
    std::string text_;
    const Vessel* owner_ = nullptr;
    const Vessel* focusAtCreation_ = nullptr;
    bool deleted_ = false;
};

}  // namespace zsim
