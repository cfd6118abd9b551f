// Names for screen readers: what each box, list and button of the main
// window holds. Without them every box of a panel is announced by the
// panel's caption.
#pragma once

class QWidget;

void nameControlsForScreenReaders(QWidget &window);
