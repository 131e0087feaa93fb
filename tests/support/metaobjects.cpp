/*
 * Lists the methods a QMetaObject adds beyond its base classes, one line per method, optionally
 * with its kind and parameter names.
 */
#include "support/metaobjects.h"

#include <QMetaMethod>

namespace TestSupport {

QStringList ownMethods(const QMetaObject *meta, int detail)
{
    QStringList methods;
    // Starting at methodOffset() skips inherited methods, so QObject's destroyed() is never
    // listed.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        QString line = QString::fromLatin1(method.methodSignature());
        if (detail & WithKind) {
            const char *kind = method.methodType() == QMetaMethod::Signal ? "signal "
                : method.methodType() == QMetaMethod::Slot                ? "slot "
                                                                          : "method ";
            line.prepend(QLatin1String(kind));
        }
        if ((detail & WithParameterNames) && method.parameterCount() > 0)
            line += QLatin1Char(' ') + QString::fromLatin1(method.parameterNames().join(','));
        methods << line;
    }
    return methods;
}

} // namespace TestSupport
