#pragma once
// The five file attributes that the property dialogs show, in the order they
// show them, with their texts.
#include <array>
#include <cstdint>

#include "app/StringIds.h"
#include "platform/FileAttributes.h"

namespace tallow {

struct AttributeBox {
  uint32_t flag;
  int textId;
};

inline constexpr std::array<AttributeBox, 5> kAttributeBoxes = {{
    {platform::kAttributeReadOnly, IDS_READ_ONLY},
    {platform::kAttributeSystem, IDS_SYSTEM},
    {platform::kAttributeHidden, IDS_HIDDEN},
    {platform::kAttributeArchive, IDS_ARCHIVE},
    {platform::kAttributeTemporary, IDS_TEMPORARY},
}};

// The attributes an entry can be given: `attributes` without the directory
// and "normal" flags, or kAttributeNormal when none is left.
uint32_t SettableAttributes(uint32_t attributes);

}  // namespace tallow
