#pragma once

#include <QEventLoop>
#include <QTimer>

// A pause that lets timers and network replies run but not the user's keys and clicks: the
// windows wait as they would on a blocking call.
inline void EsperaMs(int ms)
{
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec(QEventLoop::ExcludeUserInputEvents);
}
