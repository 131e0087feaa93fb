#include "pages/effecttexts.h"

#include "data/wirecodec.h"

#include <QtGlobal>

namespace EffectTexts {

QString lowPassText(int position)
{
    return QString::number(position / 100.0 + 4.0, 'g', 6) + QStringLiteral("KHz");
}

bool typedLowPass(const QString &text, int *position)
{
    QString number = text;
    if (number.endsWith(QLatin1String("KHz"), Qt::CaseSensitive))
        number.chop(3);
    bool ok = false;
    const double kHz = number.toDouble(&ok);
    // toDouble takes "nan" and "inf" as numbers.
    if (!ok || !qIsFinite(kHz))
        return false;
    const double steps = (kHz - 4.0) * 100.0;
    if (steps <= 0.0)
        *position = 0;
    else if (steps >= MaxLowPass)
        *position = MaxLowPass;
    else
        // (4.09 - 4.0) * 100 is 8.99999...: allow for that before dropping the fraction.
        *position = int(Wire::toStep(steps));
    return true;
}

} // namespace EffectTexts
