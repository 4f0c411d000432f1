#pragma once

#include <functional>
#include <string>

#include "import/listing_observer.hpp"

namespace vezu {

// What the commands tell the face that shows the data: the window builds its
// pages from it, vezu-convert shows nothing.
class ListingView {
public:
    virtual ~ListingView() = default;

    // The discard step is about to free the tables: whatever shows them goes now.
    virtual void removePages() {}

    // A listing is about to be read in place of the one shown. Its pages
    // leave the screen but live on as they are, grid cursors and all, until
    // the new one has been read.
    virtual void setPagesAside() {}
    // It has: the pages set aside go, while their tables still stand.
    virtual void dropPagesSetAside() {}
    // It could not be: the pages set aside come back as they were (the new
    // listing's pages have gone through removePages first).
    virtual void restorePagesSetAside() {}
    // Runs a parse with the observer that builds the pages; what the parse
    // built stays when it throws.
    virtual void parse(const std::function<void(ListingObserver&)>& run) {
        ListingObserver quiet;
        run(quiet);
    }
    // An export wrote the file the user chose: the whole of it, under this name.
    virtual void fileWritten(const std::string& path) { (void)path; }
};

} // namespace vezu
