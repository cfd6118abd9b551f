// The complex-element window `SetRotate2`: a parallel impedance R + jX ("PZ",
// in the admittance plane) or a series admittance G + jB ("SY", in the
// impedance plane), typed or stepped with a scroll bar beside each box. Set
// previews the locus, Close commits the new point, Cansel erases the preview.
#pragma once

#include "rotation/rotationwindow.h"

namespace rotation {

class SetRotate2 : public RotationWindow
{
    Q_OBJECT
public:
    explicit SetRotate2(Workbench &bench);

private:
    bool parallel() const; // "PZ"
    rf::TypedUnit unit() const;
    double step() const;
    void checkFirstBox() override;  // the real part, always
    void checkSecondBox() override; // the imaginary part, after the first Set
    std::optional<SetResult> runSet() override;
};

} // namespace rotation
