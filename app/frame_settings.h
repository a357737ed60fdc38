#pragma once

#include "bands/user_bands.h"
#include "common/profile.h"
#include "radiolink/radio_model.h"
#include "windows/configuration.h"

namespace ravtune::app {

// What the frame and its windows share: the profile in use, the configuration read
// from it, the user bands and the radio's model (the common row until it answers).
struct FrameSettings {
    Profile profile;
    windows::Configuration config;
    bands::UserBands userBands;
    const radiolink::RadioModel* model = &radiolink::radioModelFor(0);  // a table row: never null

    // The configuration read again; its RTTY offset depends on the model.
    void reread() { config = windows::readConfiguration(profile, *model, config.rttyOffset); }
};

}  // namespace ravtune::app
