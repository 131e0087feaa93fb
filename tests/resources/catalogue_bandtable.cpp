#include "catalogue_texts.h"

namespace {

// The band table's header: set by its form in the form's context, and again after a
// language change in the context of texts set in code.
const QuotedTextTable table({
    {"Form1", "标号", "Num", "标号"},
    {"Form1", "频率：", "Fre:", "频率："},
    {"Form1", "Q值：", "Q:", "Q值："},
    {"Form1", "增益：", "Gain:", "增益："},
    {"QLabel", "标号", "Num", "标号"},
    {"QLabel", "频率：", "Fre:", "频率："},
    {"QLabel", "Q值：", "Q:", "Q值："},
    {"QLabel", "增益：", "Gain:", "增益："},
});

} // namespace
