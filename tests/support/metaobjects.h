#pragma once

#include <QMetaObject>
#include <QStringList>

namespace TestSupport {

// The signatures of the methods a class declares itself (signals, slots, invokables),
// in meta-object order: what connections by string and by object name rely on.
QStringList ownMethods(const QMetaObject *meta);

} // namespace TestSupport
