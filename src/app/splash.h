// The splash window `Opening`: shown centred on the screen while the main
// window waits one second to load.
#pragma once

#include <QTimer>
#include <QWidget>

struct AppState;

class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SplashWindow(const AppState &state, QWidget *parent = nullptr);

    // The window's Load: centres it on the screen, shows the version and
    // starts the one-second timer.
    void load();

    QTimer &timer() { return timer_; }

Q_SIGNALS:
    void timerFired();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const AppState &state_;
    QTimer timer_;
};

// The program's logo: a small Smith chart, used by the splash and the icon.
QPixmap programLogo(int size, qreal devicePixelRatio = 1.0);

// The light yellow ground and black text of the splash and the About window.
void useLightYellowGround(QWidget &window);
