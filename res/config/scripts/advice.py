"""The tips on each hero's card, and what heroes say at the buildings of the town."""
from collection import nth
from heroes import HEROES
from rewards import numbered
from roster import ASSASSIN, CELESTIAL, GUARDIAN, HUMAN, MAGE, MARKSMAN, ORC, PIRATE, SUPPORT, UNDEAD, WARRIOR

# Role: (how to play it, the roles that go with it, the line-up's title and description)
ADVICE = {
    GUARDIAN.name: ("Place this hero first, and well ahead, to draw the enemy's blows.", [MARKSMAN, SUPPORT],
               "Shield Wall", "One holds, one shoots, one mends."),
    WARRIOR.name: ("Send this hero in once the enemy is busy with your guardian.", [GUARDIAN, SUPPORT],
              "Hammer and Anvil", "A front line that refuses to give ground."),
    ASSASSIN.name: ("Wait until the enemy's casters are out, then strike from the flank.", [GUARDIAN, MAGE],
               "Cloak and Dagger", "Pin their front line while their back line falls."),
    MARKSMAN.name: ("Keep this hero far back, with someone sturdy in between.", [GUARDIAN, WARRIOR],
               "Covering Fire", "Two in front buy time for every shot."),
    MAGE.name: ("Play this hero when the enemy bunches up.", [GUARDIAN, SUPPORT], "Firing Range", "Gather the foe in one place, then let fly."),
    SUPPORT.name: ("Add this hero to a fight that is already under way.", [GUARDIAN, WARRIOR],
              "Long Haul", "Outlast them, and win with what is left."),
}
# One line for each column: college, altar, idle, training, scroll shop, warehouse, mine, sawmill, bakery, crystals, three
# more for idling, castle, farewell.
WORDS = {
    HUMAN: "So many books, so little time.|The crystal is warm today.|Fine weather for it.|Again! And mind your feet.|"
           "Mind the wet ink.|Every nail accounted for.|There is gold in this hill!|Timber!|Fresh bread by noon.|"
           "Careful, they chip.|All quiet.|Is it supper yet?|I could get used to this.|At your command, my lord.|Until tomorrow.",
    ORC: "Words make head hurt.|Big rock. Good rock.|Bored.|Hit it harder!|Paper too thin.|Heavy. I like it.|Dig. Dig. Dig.|"
         "Tree lost.|Where is the meat?|Not for eating. I checked.|Who wants to wrestle?|Hungry.|Too quiet.|Point me at them, chief.|Hmph.",
    UNDEAD: "I knew the author.|It hums like a crypt.|I have all the time in the world.|No pain, no pain.|My memoirs run to nine volumes.|"
            "Cool and dark. Lovely.|Underground again. Home!|Good coffin wood.|I remember bread.|They outlast even me.|"
            "Dead quiet.|Has anyone seen my rib?|The sun is overrated.|Yours beyond the grave.|Rest in peace.",
    CELESTIAL: "Charming, what mortals call wisdom.|I hear the stars in it.|What a small, sweet sky.|Grace first, then strength.|"
               "Every word is a small light.|So much to carry through one life.|So far from the sun.|Forgive us, old tree.|Bless this harvest.|"
               "Light, held still.|Peace be on this town.|The wind brings news.|I miss the clouds.|I shall watch over you.|Walk in the light.",
    PIRATE: "Any maps in here?|What would that fetch, I wonder?|I miss the swell.|Fight dirty, live longer.|I sign with an X.|"
            "I only counted it, honest.|Buried treasure, at last!|That would make a fine mast.|No weevils? Fancy.|"
            "One for you, two for me.|Land legs, bah.|Who moved the rum?|Storm coming.|Aye aye, captain.|Fair winds.",
}


def build(tables):
    for index, hero in enumerate(HEROES):
        tip, roles, title, description = ADVICE[hero.role.name]
        partners = [nth([other for other in HEROES if other.role is role], index) for role in roles]
        tables.add("HeroTipsConfig", unit_id=hero.unit_id, tips1=tip,
                   tips2=f"<#FFC600>{hero.ultimate.name}<!> charges as the hero fights: keep it for the thick of battle.",
                   combo1="|".join(str(card.unit_id) for card in [hero, *partners]), title1=title, descrip1=description)
        tables.add("HeroWordsConfig", numbered(word_=WORDS[hero.race].split("|")), hero_id=hero.id)
