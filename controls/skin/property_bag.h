#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace tavro {

// The stored design of one control, as its host window keeps it: named values. A value that is
// missing reads as the default the control gives; a value equal to its default is not stored.
class PropertyBag {
  public:
    PropertyBag() = default;
    PropertyBag(std::initializer_list<std::pair<QString, QVariant>> values);

    [[nodiscard]] QVariant ReadProperty(const QString& name, const QVariant& defaultValue) const;
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue);

    [[nodiscard]] bool contains(const QString& name) const { return values_.contains(name); }
    [[nodiscard]] qsizetype size() const { return values_.size(); }

  private:
    QVariantMap values_;
};

}  // namespace tavro
