#pragma once

#include <QString>
#include <string>

namespace tessarin {

// The name the Effects window lists an effect class under; the class name
// itself for a class the table does not know.
QString EffectDisplayName(const std::string& className);
// The caption of an effect's control, by the setting key the control writes;
// empty for a control the table does not know.
QString EffectControlCaption(const std::string& className, const std::string& key);

}  // namespace tessarin
