/*
 * Looks a menu command's id up in a fixed table and gives the constant curve it draws or erases,
 * or nothing for an id that is not in the table.
 */
#include "document/curvecommands.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace document {

std::optional<CurveCommand> curveCommand(const QString &commandId)
{
    using K = formats::CurveKind;
    // Built on the first call and kept for later ones.
    static const QHash<QString, CurveCommand> commands = {
        {u"CircleConstR"_s, {K::R, false}},     {u"CircleConstG"_s, {K::G, false}},
        {u"CircleConstX"_s, {K::X, false}},     {u"CircleConstB"_s, {K::B, false}},
        {u"CircleConstSWR"_s, {K::Swr, false}}, {u"EraseCircleR"_s, {K::R, true}},
        {u"EraseCircleG"_s, {K::G, true}},      {u"EraseCircleX"_s, {K::X, true}},
        {u"EraseCircleB"_s, {K::B, true}},      {u"EraseCircleSWR"_s, {K::Swr, true}},
    };
    const auto found = commands.constFind(commandId);
    if (found == commands.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace document
