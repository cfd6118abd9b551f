// What a rotation command, its element window and the locus engine share
// about the rotation under way.
#pragma once

#include <QString>

#include <cstdint>

struct RotationState
{
    QString opCode; // 2 characters
    QString title;  // 40 characters
    std::int16_t titleLength = 0;
    QString valueTextA; // 10 characters
    QString valueTextB; // 10 characters
    std::int16_t startIndex = 0;
    QString startCaption; // 30 characters
    std::int16_t startCaptionLength = 0;
    bool setDone = false; // a Set has drawn the current preview
};
