#pragma once
// A window that fills several phrase lists in one go (when it is shown, or
// after the phrase dialog) stops at the first list that failed because the
// connection did: that list told so once, and each further one would wait
// for the server again only to tell the same.
namespace lum {

// Whether to go on to the next list: the facility database's connection is
// up (always so on SQLite). Asked after each list, so a connection the list
// opened again lets the filling go on.
bool mayFillNextList();

}  // namespace lum
