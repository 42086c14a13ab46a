/*
 * Keeps one replaceable opener in a function-local static; Open_Url does nothing while it is
 * empty.
 */
#include "platform/Browser.h"

namespace plat {
namespace {
Url_Opener& Opener() {
    static Url_Opener opener;
    return opener;
}
} // namespace

void Open_Url(const QString& url) {
    if (Opener()) Opener()(url);
}

Url_Opener Set_Url_Opener(Url_Opener opener) {
    Url_Opener old = std::move(Opener());
    Opener() = std::move(opener);
    return old;
}

} // namespace plat
