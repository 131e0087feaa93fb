#include "catalogue_texts.h"

namespace {

// The effect page with its two sub-pages and the centre output page: the texts set
// in code (context "QLabel") and the forms' own texts.
const QuotedTextTable pageTexts({
    {"QLabel", "C Music Vol:", "C Music Vol:", "音乐到中置音量："},
    {"QLabel", "C MIC Vol:", "C MIC Vol:", "话筒到中置音量："},
    {"QLabel", "EFF IN C:", "EFF IN C:", "效果到中置开关："},
    {"CentreOut", "Form", "Form", "Form"},
    {"CentreOut", "C Music Vol:", "C Music Vol:", "音乐到中置音量："},
    {"CentreOut", "C MIC Vol:", "C MIC Vol:", "话筒到中置音量："},
    {"CentreOut", "EFF IN C:", "EFF IN C:", "效果到中置开关："},
    {"CentreOut", "0", "0", "0"},
});

} // namespace
