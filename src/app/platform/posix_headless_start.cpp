#include <QByteArray>
#include <QtGlobal>

#include "app/headless_start.hpp"

namespace vezu {

// Selects the offscreen platform; it has effect only when it runs before the application object is
// created.
void prepareHeadlessStart() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace vezu
