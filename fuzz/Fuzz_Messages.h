#pragma once
// The message seam of the fuzz targets: every box is answered OK at once, nothing is shown.
#include "platform/Dialogs.h"

namespace fuzz_support {

class Silent_Messages : public plat::IMessageSink {
  public:
    plat::TMsgResult Show(plat::TMsgKind, const QString&, const QString&) override {
        return plat::TMsgResult::Ok;
    }
};

// Routes the program's message boxes to a silent sink for the rest of the run.
inline void Silence_Messages() {
    static Silent_Messages sink;
    plat::Set_Message_Sink(&sink);
}

} // namespace fuzz_support
