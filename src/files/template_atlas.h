#pragma once

#include <string>

#include "files/descriptor_document.h"

namespace tessarin {

// Phaser 3's multi-atlas: one JSON file listing every page with its frames.
TDescriptorDocument Phaser3Document(const TDescriptorInput& input);

// A stylesheet with one class per packed entry, named by CssClassName, that
// draws an element as the whole picture; refused when two names give one class.
TDescriptorDocument CssDocument(const TDescriptorInput& input);

// Cocos2d-x's property-list atlas (format 3) of one page.
TDescriptorDocument CocosPlistDocument(const TDescriptorInput& input);

// The page rendered from a user's template.
TDescriptorDocument UserTemplateDocument(const TDescriptorInput& input, const std::string& text);

// The data a template would be given for the page, as JSON.
TDescriptorDocument TemplateDataDocument(const TDescriptorInput& input);

}  // namespace tessarin
