// The ready-made battle in which a hero or lord can be tried out; isHeroCanPlayTryGame() says who has one.
#pragma once

namespace tarvo::utils {

// Nothing happens for one who has none.
void tryPlayHeroGame(int hero_id);
void tryPlayHeroGameByUnitID(int unit_id);

}  // namespace tarvo::utils
