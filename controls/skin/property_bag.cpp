/*
 * Keeps a control's stored properties in a name-to-value map; a read falls back to the default the
 * caller gives.
 */
#include "controls/skin/property_bag.h"

namespace tavro {

PropertyBag::PropertyBag(std::initializer_list<std::pair<QString, QVariant>> values) {
    for (const auto& [name, value] : values) {
        values_.insert(name, value);
    }
}

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const {
    return values_.value(name, defaultValue);
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value,
                                const QVariant& defaultValue) {
    // Writing the default removes the entry, so a later read returns whatever default that reader
    // passes.
    if (value == defaultValue) {
        values_.remove(name);
    } else {
        values_.insert(name, value);
    }
}

}  // namespace tavro
