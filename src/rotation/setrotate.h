// The single-element window `SetRotate`: a series or parallel resistor,
// inductor, capacitor or reactance added to the start point. The value is
// typed or stepped with the scroll bar; Set previews the locus, Close
// commits its end as a new point, "Cansel" wipes the preview out.
#pragma once

#include "rotation/rotationwindow.h"

namespace rotation {

class SetRotateDialog : public RotationWindow
{
    Q_OBJECT
public:
    explicit SetRotateDialog(Workbench &bench);

private:
    void onScroll(int position);
    void checkFirstBox() override; // the value check
    std::optional<SetResult> runSet() override;

    rf::TypedUnit unit_;
};

} // namespace rotation
