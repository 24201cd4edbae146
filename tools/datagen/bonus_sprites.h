// The "Bonus" sprite series, which the bonus screen and the high-score screen
// share: the score's title, its digits, the save prompt's two answers and the
// high-score table's heading.
#pragma once
#include <vector>

#include "datagen/paint.h"
#include "datagen/tables.h"

namespace datagen {

// The series' pictures that are not square; the screens size their quads by
// the texture's shape.
const std::vector<SpriteSize>& BonusSpriteSizes();

void PaintScoreTitle(Canvas& c);
void PaintBonusDigit0(Canvas& c);
void PaintBonusDigit1(Canvas& c);
void PaintBonusDigit2(Canvas& c);
void PaintBonusDigit3(Canvas& c);
void PaintBonusDigit4(Canvas& c);
void PaintBonusDigit5(Canvas& c);
void PaintBonusDigit6(Canvas& c);
void PaintBonusDigit7(Canvas& c);
void PaintBonusDigit8(Canvas& c);
void PaintBonusDigit9(Canvas& c);
void PaintSaveYes(Canvas& c);
void PaintSaveNo(Canvas& c);
void PaintHighScoresHeading(Canvas& c);

}  // namespace datagen
