// The table of the thirteen rotations: each row is found by its enum and by
// its stored code, and nothing else is taken for a rotation.
#include "rotation/elements.h"

#include <QString>

#include <gtest/gtest.h>

#include <set>

using rotation::RotationElement;

TEST(RotationElements, EachRowIsFoundByItsCodeAndItsText)
{
    std::set<QString> texts;
    for (const RotationElement &e : rotation::kRotationElements) {
        SCOPED_TRACE(QString::fromUtf16(e.opCode).toStdString());
        EXPECT_EQ(&rotation::rotationElement(e.code), &e);
        EXPECT_EQ(rotation::findRotationElement(QString::fromUtf16(e.opCode)), &e);
        EXPECT_EQ(QString::fromUtf16(e.opCode).size(), 2);
        texts.insert(QString::fromUtf16(e.opCode));
    }
    EXPECT_EQ(texts.size(), rotation::kRotationElements.size());
}

TEST(RotationElements, MarkersAndOtherTextsAreNoRotation)
{
    for (const char16_t *text : {u"  ", u"MK", u"", u"S", u"sx", u"SX ", u"LNZ"})
        EXPECT_EQ(rotation::findRotationElement(QStringView(text)), nullptr)
            << QString::fromUtf16(text).toStdString();
}
