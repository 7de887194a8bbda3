#include "app/widgets/Pictures.h"

#include "resources/pictures/next_month.xpm"
#include "resources/pictures/next_month@2x.xpm"
#include "resources/pictures/next_year.xpm"
#include "resources/pictures/next_year@2x.xpm"
#include "resources/pictures/now.xpm"
#include "resources/pictures/now@2x.xpm"
#include "resources/pictures/prev_month.xpm"
#include "resources/pictures/prev_month@2x.xpm"
#include "resources/pictures/prev_year.xpm"
#include "resources/pictures/prev_year@2x.xpm"
#include "resources/pictures/program.xpm"
#include "resources/pictures/program@2x.xpm"
#include "resources/pictures/tray.xpm"
#include "resources/pictures/tray@2x.xpm"

#include <array>
#include <utility>

namespace {

using XpmData = const char* const*;

// In the order of TPicture: each picture and its double.
constexpr std::array<std::pair<XpmData, XpmData>, 7> kPictures{{
    {program, program_2x},
    {tray, tray_2x},
    {prev_year, prev_year_2x},
    {prev_month, prev_month_2x},
    {next_month, next_month_2x},
    {next_year, next_year_2x},
    {now, now_2x},
}};

} // namespace

QImage PictureImage(TPicture picture, bool doubled) {
    const auto& [single, twice] = kPictures.at(static_cast<size_t>(picture));
    return QImage(doubled ? twice : single);
}
