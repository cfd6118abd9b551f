// Calls `then` as each event that `when` picks reaches an object it is
// installed on as an event filter, before the object handles it (to act
// after, `then` posts the work). Every event goes through.
#pragma once

#include <QEvent>
#include <QObject>

#include <functional>

class EventHook : public QObject
{
public:
    EventHook(QObject *parent, std::function<bool(const QEvent &)> when, std::function<void()> then)
        : QObject(parent), when_(std::move(when)), then_(std::move(then))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (when_(*event))
            then_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(const QEvent &)> when_;
    std::function<void()> then_;
};

// The hook's pick for a widget's resize.
inline bool isResize(const QEvent &event)
{
    return event.type() == QEvent::Resize;
}
