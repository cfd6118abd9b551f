/*
 * Offers the band response as a single menu command; its action holds `band` by reference, so
 * `band` must outlive the table.
 */
#include "band/bandcommands.h"

#include "band/bandmessages.h"
#include "band/bandresponse.h"

using namespace Qt::StringLiterals;

namespace band {

CommandTable commands(BandResponse &band)
{
    return {{.id = u"BandResponse"_s,
             .caption = menuCaption(),
             .menu = u"M_option"_s,
             .group = u"BandDash"_s,
             .run = [&band] { band.open(); }}};
}

} // namespace band
