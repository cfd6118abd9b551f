// The line window `SetRotate3`: a section of lossless line of a real line
// impedance between the active point and the new one, its length given in
// metres ("LM"), wavelengths ("LW") or degrees of phase ("LP"). Set previews
// the arc, Close commits the new point, Cansel erases the preview.
#pragma once

#include "rotation/rotationwindow.h"

namespace rotation {

class SetRotate3 : public RotationWindow
{
    Q_OBJECT
public:
    explicit SetRotate3(Workbench &bench);

private:
    void lengthChanged(int position);
    void checkFirstBox() override;  // the impedance, always
    void checkSecondBox() override; // the length, after the first Set
    std::optional<SetResult> runSet() override;
};

// The plain decimal text of a scroll value: 15 significant digits, no
// trailing zeros, no 0 before the point, a blank before a number that is not
// negative (" .25", " 45", "-30").
QString plainDecimalText(double value);

} // namespace rotation
