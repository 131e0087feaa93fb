#include "support/metaobjects.h"

#include <QMetaMethod>

namespace TestSupport {

QStringList ownMethods(const QMetaObject *meta)
{
    QStringList methods;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        methods << QString::fromLatin1(meta->method(i).methodSignature());
    return methods;
}

} // namespace TestSupport
