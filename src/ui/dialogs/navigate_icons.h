#pragma once
// The style browser's navigation icons, 16 by 16, drawn at run time.

#include <QIcon>

#include <cstdint>

namespace zv {

enum TNavigateIcon : uint8_t { niAll, niRecent, niFindResults, niCategories, niCategory };

QIcon NavigateIcon(TNavigateIcon Icon);

}  // namespace zv
