// The About window `Info_Version`: the program's name, version and date on
// light yellow. It is not modal; choosing "about" while it is open brings
// the same window forward.
#pragma once

#include <QDialog>

struct AppState;
struct Workbench;

class AboutWindow : public QDialog
{
    Q_OBJECT
public:
    AboutWindow(const AppState &state, QWidget *mainWindow);

    // The window's Load: places it 2000 twips right of and below the main
    // window's top left corner and shows the version texts.
    void load();

protected:
    // However it was closed (OK, Esc, the close box), the window is unloaded.
    void hideEvent(QHideEvent *event) override;

private:
    const AppState &state_;
    QWidget *mainWindow_;
};

namespace app {

// The "about" command.
void showAbout(Workbench &bench);

} // namespace app
