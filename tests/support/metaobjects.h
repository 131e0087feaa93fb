#pragma once

#include <QMetaObject>
#include <QStringList>

namespace TestSupport {

// What a line of ownMethods() holds besides the signature: its kind in front ("signal ",
// "slot ", "method ") and the parameter names behind it (" name" or " a,b").
enum MethodDetail { Signature = 0, WithKind = 1, WithParameterNames = 2 };

// The signatures of the methods a class declares itself (signals, slots, invokables),
// in meta-object order: what connections by string and by object name rely on.
QStringList ownMethods(const QMetaObject *meta, int detail = Signature);

} // namespace TestSupport
