"""The heroes' own attacks and talents: buff givers, passives, on-hit effects, cooldown tricks and reactions."""
from creatures import UNITS
from skills import (AT_FOES, AT_FRIENDS, GUARDED, NOT_BASES, RALLIED, FRENZIED, WEAKENED, add_skill, buff, circle,
                    damage_type, delivery, slot_id)

ATTACK, ULTIMATE, HIDDEN = 0, 1, 9
CHILLED, PETRIFIED, CORRODED, VANISHED, WATCHED = 5007, 5009, 5012, 112, 87
FOR_GOOD = -1000
RACE_COLORS = {1: "orange", 2: "blue", 3: "purple", 4: "teal", 5: "green"}
ON_SELF = AT_FRIENDS
AT_SOURCE = {"target_strategy": "TRIGGER_SOURCE"}
AT_ALLY = AT_FRIENDS | {"target_strategy": "NEAREST_SEL", "target_type": "SKL_TARGET_TYPE_HERO",
                        "target_filter": ["TARGET_FILTER_EXCEPT_BASE", "TARGET_FILTER_EXCEPT_SELF"]}
ONCE = {"trigger_once": 1}


def when(trigger, cooldown=0, chance=100):
    return {"trigger_type": "SKL_TRIGGER_" + trigger, "cd": 1000 * cooldown, "skill_chance": 100 * chance}


def at_start(buff_id, ms):
    return buff(buff_id, ms) | {"buff_point1": "BUFF_PERFOM_POINT_ACTION"}


def arguments(values):
    return {f"arg{n}": value for n, value in enumerate(values, 2)}


class Hero:
    """Writes one unit's skill rows. `args` are the parameters of the skill's class."""

    def __init__(self, tables, unit_id):
        self.tables, self.card = tables, next(card for card in UNITS if card.unit_id == unit_id)

    def id(self, slot):
        return slot_id(self.card.unit_id, slot)

    def damage(self, multiple):
        return {"damage_type": damage_type(self.card), "damage_value": [1, multiple]}

    def buff(self, slot, name, **fields):
        return self.tables.add("BuffDataConfig", fields, id=100000 + 10 * self.card.unit_id + slot, name=name)["id"]

    def attack(self, skill_class, description, args=(), multiple=1, data=None, skill_id=None):
        rules = AT_FOES | when("CD") | {"cd": self.card.role.attack_ms} | self.damage(multiple) | arguments(args) | (data or {})
        info = {"skill_type": "SKL_TYPE_NORMAL_ATK", "actions": ["attack"], "no_highlight": 1, "skill_name": None, "skill_class": skill_class}
        add_skill(self.tables, skill_id or self.id(ATTACK), "Attack", description, rules, info | delivery(self.card))
        return skill_id or self.id(ATTACK)

    def skill(self, slot, icon, name, skill_class, description, data, args=(), **info):
        """Without `actions` it takes effect at once, whatever the unit is doing."""
        looks = {"skill_type": "SKL_TYPE_ULT_SKILL" if slot == ULTIMATE else "SKL_TYPE_CARD_SKILL", "skill_class": skill_class,
                 "no_highlight": 2 if "actions" in info else 1}
        if data.get("damage_value"):
            looks["impact_effect"] = f"hit_{self.card.weapon}"
        add_skill(self.tables, self.id(slot), name, description, AT_FOES | data | arguments(args), looks | info)
        self.tables.add("SkillLook", id=self.id(slot), icon=icon, color=RACE_COLORS[self.card.race])

    def strike(self, slot, icon, name, skill_class, description, cooldown, multiple, args=(), data=None, **info):
        """A blow with the unit's own weapon, whenever its cooldown allows."""
        self.skill(slot, icon, name, skill_class, description, when("CD", cooldown) | self.damage(multiple) | (data or {}), args,
                   **({"actions": ["skill2"]} | delivery(self.card) | info))

    def passive(self, slot, icon, name, skill_class, description, *args):
        self.skill(slot, icon, name, skill_class, description, ON_SELF | when("PASSVIE"), args)


def humans(tables):
    bram = Hero(tables, 100)
    bram.attack("AttackWithStun", "Deals physical damage to one enemy.")
    bram.passive(2, "knockout", "Ringing Blow", "ActiveAttackWithStun", "His attacks have a 12% chance to stun for 1 s.", 12)
    bram.passive(3, "heart-armor", "Oak Within", "AddHpForArm", "Arrives with extra health worth twice his armour.", 2)
    bram.skill(4, "spiked-armor", "Door Studs", "FightbackHurt", "Returns 15% of each normal attack as true damage.", when("HURT") | AT_SOURCE, [15], target_max_range=5000)
    bram.passive(5, "magic-gate", "Warded Oak", "ActiveArmToArmp", "Half of his armour also counts against magic.", 0.5)

    maelis = Hero(tables, 2)
    singed = maelis.buff(3, "Singed", hp_gain_rate=[2, -60], unique=2, mark="common_ignite_mark", puppet="status_burning")
    maelis.passive(2, "meditation", "Quick Study", "ReduceAllCd", "Her attack cools down 10% sooner.", 10)
    maelis.passive(3, "burning-embers", "Marginal Notes", "ActiveAttackWithBuff", "Her attacks burn away 0.6% of the target's health a second for 3 s.", singed, 3000)
    maelis.passive(4, "fire-ray", "Proof by Fire", "ActiveDamageToRealDamage", "Her hits have a 15% chance to ignore all resistance.", 15)

    aldous = Hero(tables, 4)
    aldous.attack("ExtraDamageToUndead", "Deals physical damage, 20% more to the undead.", [20])
    aldous.skill(2, "sword-clash", "Riposte", "ParryAndFightback", "Every 6 s, halves a blow and strikes back for 80% physical damage.",
                 when("UNIT_WILL_HURT", 6) | AT_SOURCE | aldous.damage(0.8), [50], target_max_range=140)
    aldous.passive(3, "holy-symbol", "Hallowed Plate", "ReduceDamageToUndead", "Takes 20% less damage from the undead.", -20)
    aldous.skill(4, "sword-spin", "Second Wind", "RetriggerUltSkill", "The first time he kills a hero, he casts his ultimate for free.", when("KILL_ENEMY_HERO") | ON_SELF | ONCE)
    aldous.passive(5, "shield-reflect", "Unshaken", "ActiveArmpToCritResist", "His magic resistance also counts against critical hits.", 1)

    pip = Hero(tables, 6)
    pip.attack("RandomDamage", "Deals between 70% and 130% physical damage.", ["70_130"])
    pip.skill(2, "clover", "Lucky Sixth", "SeveralTimesAttackWithCrit", "Every sixth shot is a critical hit.", when("ATTACK") | ON_SELF, [6])
    pip.passive(3, "boar", "Boar Hunter", "ExtraDamageToSomeRace", "Deals 20% more damage to orcs.", 20, 1)
    pip.strike(4, "hidden", "From the Hedge", "InvisibleShoot", "Every 12 s, vanishes for 1 s and shoots for 160% physical damage.", 12, 1.6)
    pip.passive(5, "archery-target", "Getting Her Eye In", "AdGrowWithCrit", "Each critical hit raises her attack by 2.", 2)

    wren = Hero(tables, 19)
    wren.attack("ExtraDamageToHalfHpUpper", "Deals physical damage, 15% more to targets at half health or above.", [15], 0.92)
    wren.skill(3, "eye-target", "Next Mark", "NextNormalAttackCrit", "After she kills a hero, her next shot is a critical hit.", when("KILL_ENEMY_HERO") | ON_SELF)
    wren.strike(4, "cracked-shield", "Bodkin", "AddBuffToTarget", "Every 10 s, shoots for 120% physical damage and halves the target's armour for 5 s.", 10, 1.2, [CORRODED, 5000])
    wren.passive(5, "pierced-body", "Find the Gap", "ArmorBreakExtraDamage", "Deals 15% more damage to targets whose armour is lowered.", 15)

    eira = Hero(tables, 31)
    eira.attack(None, "Deals magic damage to one enemy.", data=buff(CHILLED, 1000) | {"buff_unactive1": 1, "buff_chance1": 3000})
    eira.passive(4, "snowflake-1", "Cold Touch", "ActiveAttackBuff", "Her attacks have a 30% chance to slow by 40% for 1 s.")
    eira.passive(5, "icicles-aura", "Lingering Frost", "SetSpecificSkillBuffExtraTime", "The slow of her attacks lasts 1 s longer.", eira.id(ATTACK), CHILLED, 1000)

    hob = Hero(tables, 52)
    flurry = hob.attack(None, "Jabs wildly.", data={"cd": 400}, multiple=1.4, skill_id=hob.id(HIDDEN))
    tables.get("CardSkillConfig", flurry).update(skill_type=tables.codes["SKL_TYPE_CARD_SKILL"], actions=["skill3"])
    tables.get("SkillDataConfig", flurry).update(global_cd=-1)
    hob.skill(ULTIMATE, "pitchfork", hob.card.ultimate.name, "TriggerSomeSkillOnly", "For 5 s, does nothing but jab for 140% physical damage.",
              when("ENERGY") | ON_SELF | {"global_cd": -1}, [flurry, 3500], actions=["none"])
    hob.strike(2, "shield-bash", "Remember the Drill", "AddBuffToCaster", "Every 12 s, strikes for 130% physical damage and takes 40% less damage for 2 s.", 12, 1.3, [GUARDED, 2000])
    hob.skill(3, "broadsword", "A Real Sword", "ReplaceNormalAttackSkill1", "After his first kill of a hero, his attacks deal 30% more damage.",
              when("KILL_ENEMY_HERO") | ON_SELF | ONCE, [hob.attack(None, "Deals 130% physical damage.", multiple=1.3, skill_id=190521)])
    hob.passive(4, "breastplate", "Hand-Me-Downs", "AddSpecificSkill", "His armour is 25% higher.", 5101)
    hob.skill(5, "screaming", "Blind Panic", "AttachBuffToCaster", "At half health, attacks 60% faster for 5 s.", when("HALF_HP") | ON_SELF, [FRENZIED, 5])


def orcs(tables):
    zeffa = Hero(tables, 12)
    zeffa.attack("TeslaHitSkill", "Deals magic damage, with a 10% chance to jolt the target.", [10])
    zeffa.passive(2, "chain-lightning", "Forked Bolt", "ActiveSkillExtraTarget", "For each other celestial hero beside her, up to two, her ultimate also strikes another enemy for half damage.", 0, 5000)
    zeffa.skill(3, "energise", "Static", "AddAndMergeBuff", "Each attack raises her attack by 0.5%, up to 50%.", when("ATTACK") | ON_SELF,
                [zeffa.buff(3, "Static", ad=[2, 50], ap=[2, 50], resident=1, forbid_popup=1)])
    zeffa.skill(4, "lightning-branches", "Fifth Thunder", "SeveralTimesTrigger", "With every fifth attack, lightning strikes the nearest enemy for 80% magic damage.",
                when("ATTACK") | zeffa.damage(0.8) | {"extra_damage": [2, 5000], "extra_damage_require": "EXTRA_DAMAGE_TYPE_ENHANCE"}, [5], target_max_range=320)
    zeffa.passive(5, "lightning-storm", "Rolling Thunder", "ActiveSpecificSkillExtraDamage", "Fifth Thunder deals 50% more damage.", zeffa.id(4))

    snaggle = Hero(tables, 14)
    snaggle.attack("AttackWithWeak", "Deals physical damage to one enemy.")
    snaggle.passive(2, "poison-bottle", "Frog Spit", "ActiveAttackWithWeak", "His spears lower the target's attack by 8% for 3 s.",
                    snaggle.buff(2, "Queasy", ad=[2, -800], ap=[2, -800], unique=2, puppet="weak"))
    snaggle.passive(3, "barbed-arrow", "Barbs", "ActiveAttackWithRealDamage", "His spears also take 0.5% of the target's full health.", 0.5)
    snaggle.strike(4, "thrown-spear", "Long Throw", "TriggerWithTargetOutofSomeRange", "Every 9 s, hits a target beyond his reach for 150% physical damage.", 9, 1.5, target_max_range=500)
    snaggle.passive(5, "quiver", "Spare Spears", "ReduceCdForeverToSpecificSkill", "Long Throw cools down 3 s sooner.", snaggle.id(4), 3)

    korga = Hero(tables, 20)
    korga.attack("MoreDamageByTargetHpLost", "Deals physical damage that grows as she is wounded, up to double.", multiple=0.8)
    korga.passive(2, "enrage", "Seeing Red", "ActiveLostHpToAttackSpeed", "Attacks faster as she is wounded, by up to 30%.", 0.3)
    korga.strike(3, "bloody-sword", "Blood Price", "CritByLostHpSkill", "Every 10 s, pays 6% of her health to strike for 250% physical damage.", 10, 1, [6, 250])
    korga.passive(4, "skull-crack", "Notches", "GetBuffByKillingUnit", "Each kill raises her attack by 6%, up to five times.", korga.buff(4, "Notch", ad=[2, 600], count_limit=5, resident=1))
    korga.passive(5, "stitched-wound", "Scar Tissue", "ActiveLostHpToArmp", "Her magic resistance grows as she is wounded, up to double.")

    yip = Hero(tables, 57)
    yip.strike(2, "fangs", "Marrow Bite", "AttackWithExtraRealDamage", "Every 9 s, bites for 100% physical damage and 3% of the target's full health.", 9, 1, [3])
    yip.strike(3, "sprint", "Taste of Blood", "AttachBuffToCasterOnly", "Every 12 s, bites for 120% physical damage and then attacks 30% faster for 4 s.", 12, 1.2, data=buff(RALLIED, 4000))
    yip.passive(4, "sharp-smile", "Grown Teeth", "ReplaceNormalAttackSkill", "His attacks deal 15% more damage.",
                yip.attack(None, "Deals 115% physical damage.", multiple=1.15, data={"assassin": 1}, skill_id=yip.id(HIDDEN)))
    yip.strike(5, "sonic-shout", "Cackle", "HitTargetAddBuffNearby", "Every 14 s, bites for 130% physical damage; the enemies nearby lose 25% of their attack for 3 s.",
               14, 1.3, data=buff(WEAKENED, 3000), **circle("targetAOE", 130))

    ashkara = Hero(tables, 59)
    ashkara.skill(2, "dragon-breath", "Last Warning", "ContinuousSkill", "At half health, breathes fire for 3 s: 70% magic damage to the nearest enemies, four times.",
                  when("HALF_HP") | ashkara.damage(0.7) | buff(CORRODED, 3000) | {"buff_unactive1": 1}, [3000, 500], actions=["skill4"],
                  target_max_range=300, point_effect="burst_fire", **circle("targetAOE", 90))
    hotter = [ashkara.attack(None, f"Deals {100 + 15 * n}% magic damage.", multiple=1 + 0.15 * n, skill_id=190590 + n) for n in (1, 2)]
    ashkara.passive(3, "thermometer-hot", "Rising Temper", "DifferentAttackBaseonHp", "Her attacks deal 15% more damage below 60% health, and 30% more below 40%.", ashkara.id(ATTACK), *hotter)
    ashkara.skill(HIDDEN, "fire-wave", "Tail Sweep", None, "Deals 90% magic damage to nearby enemies.", when("PASSVIE") | ashkara.damage(0.9), knock_back=60, target_max_range=110, **circle("self", 110))
    ashkara.skill(4, "spiked-tail", "Tail Sweep", "TriggerSpecificSkill", "Every 10 s, when hurt, knocks nearby enemies back for 90% magic damage.", when("HURT", 10) | ON_SELF, [ashkara.id(HIDDEN)])
    ashkara.passive(5, "melting-metal", "Furnace Breath", "ActiveSpecificSkillBuff", "Last Warning halves armour for 3 s.", ashkara.id(2))

    skarn = Hero(tables, 65)
    skarn.attack("AttackWithBuffToCaster", "Deals physical damage, and raises his armour by 4% for 5 s.",
                 data=buff(skarn.buff(0, "Dug in", arm=[2, 400], count_limit=5, forbid_popup=1), 5000))
    skarn.skill(2, "stone-bust", "Mountain's Gaze", "AttachBuffOnly", "Every 14 s, turns the nearest enemy to stone for 2 s.",
                when("CD", 14) | NOT_BASES | buff(PETRIFIED, 2000), actions=["skill3"], target_max_range=160)
    skarn.passive(3, "hammer-break", "Quarryman", "ExtraDamageToStoneTarget", "Deals 60% more damage to petrified targets.", 60)
    skarn.skill(4, "wind-hole", "Clear Skies", "RemoveFriendNegativeBuff", "Every 12 s, lifts all ill effects from an ally.",
                when("CD", 12) | AT_ALLY, actions=["skill3"], target_max_range=300, impact_effect="common_heal")


def undead(tables):
    vesper = Hero(tables, 3)
    vesper.passive(3, "heart-minus", "Closing Step", "LowHpWithCritSkill", "Always hits critically on targets below 25% health.", 25)
    vesper.passive(4, "backstab", "Sharp Turn", "ActiveExtraCritDamage", "Her critical hits deal an extra 30% of the hit's damage.", 30)
    vesper.skill(5, "cycle", "Change Partners", "RefreshSkill", "Killing a hero makes her blink ready again.", when("KILL_ENEMY_HERO") | ON_SELF, [vesper.id(2)])

    bones = Hero(tables, 11)
    bones.attack("ExtraDamageBaseonDeathWhisper", "Deals physical damage, 8% more for each allied hero with a death skill.", [8], 0.92)
    bones.skill(2, "tombstone", "Out of the Ground", "ExecBornAction", "Climbs out of the ground, and takes 40% less damage for 3 s.",
                when("STAGE") | ON_SELF | at_start(GUARDED, 3000), actions=["skill3"], launch_effect="enemy_card_appear")
    bones.skill(3, "ghost-ally", "Dress Rehearsal", "TriggerFriendDeathWhisper", "Every 20 s, an ally plays its death skill and lives.",
                when("CD", 20) | AT_ALLY, actions=["skill2"], target_max_range=300)
    bones.passive(4, "crossed-bones", "The More the Merrier", "ActiveExtraDamageBaseonFoeHeros", "Deals 4 more damage for each enemy hero.", 400)
    bones.skill(5, "ribcage", "Spare Ribs", "HurtSelfSkill", "On his first kill of a hero, gives up half his health to attack 60% faster for 8 s.",
                when("KILL_ENEMY_HERO") | ON_SELF | ONCE | at_start(FRENZIED, 8000), actions=["none"])

    monk = Hero(tables, 21)
    monk.attack("SuckBloodWithMark", "Deals magic damage, and drains 30% of it from targets marked with spirit fire.", [30, "spirit_fire"])
    monk.skill(ULTIMATE, "crystal-ball", monk.card.ultimate.name, "MagicCounter", "His orb answers each enemy skill with 90% magic damage and 15% lower magic resistance.",
               when("ENEMY_ACTIVE_SKILL", 2) | AT_SOURCE | monk.damage(0.9) | buff(WATCHED, 6000), target_max_range=5000)
    monk.passive(4, "spectre", "Feed the Flame", "ExtraDamageToSpiritFireTarget", "Deals 20% more damage to targets marked with spirit fire.", 20)
    monk.passive(5, "unstable-orb", "The Orb Wakes", "ActiveSuperball", "After the first enemy hero dies, his orb deals 40% more damage, as true damage to those who cost less than he does.", 40, 40)

    sable = Hero(tables, 24)
    sable.passive(3, "invisible", "Slip Away", "ActiveUltSkillExtraBuff", "Her ultimate hides her for 1.5 s.", VANISHED, 1500)
    sable.passive(4, "quick-slash", "Quick Work", "ActiveUltSkillExtraBuff2", "After her ultimate she attacks 30% faster for 4 s.", RALLIED, 4000)
    sable.passive(5, "shadow-follower", "Shadow Skin", "ActiveUltSkillExtraShield", "Her ultimate gives her a shield worth 150% of her attack.", 150)

    Hero(tables, 64).passive(4, "night-sleep", "Deeper Dream", "ActiveNightmareExtraBuff", "When an ally's death feeds her, she attacks 30% faster for 5 s.", RALLIED, 5000)

    carmine = Hero(tables, 68)
    carmine.skill(ULTIMATE, "vampire-dracula", carmine.card.ultimate.name, "SuckbloodAndRealdamage", "Drains one enemy near her for 240% physical damage; the others take as much true damage.",
                  when("QTE") | carmine.damage(2.4), [100], actions=["skill"], no_highlight=None, target_max_range=140, attack_point_effect="burst_claw", **circle("self", 150))

    Hero(tables, 120).skill(2, "shadow-grasp", "Loyal Shade", "AddBuffToMaster", "On arrival, its master attacks 30% faster for 4 s.", when("STAGE") | ON_SELF, [RALLIED, 4000])


def celestials(tables):
    ilyra = Hero(tables, 30)
    ilyra.skill(2, "sunbeams", "Clear Light", "RemoveEnemyBuffSkill", "Every 20 s, strips enemies of boons and shields for 60% magic damage, and frees allies of ill effects.",
                when("CD", 20) | ilyra.damage(0.6), ["hit_light"], actions=["skill2"], target_max_range=500, impact_effect="common_heal")
    ilyra.strike(3, "falling-star", "Weight of Stars", "TrueDamageByTargetHp", "Every 12 s, deals 100% magic damage and 4% of a hero's full health.", 12, 1, [4], NOT_BASES)
    ilyra.skill(4, "night-sky", "Starfall", "ShowUIEffect", "On arrival, stars fall on every enemy for 30% magic damage.",
                when("STAGE") | ilyra.damage(0.3) | NOT_BASES | {"target_strategy": "ALL_ENEMYS"}, actions=["skill2"], target_max_range=5000,
                launch_effect="ilyra_starfall")
    ilyra.skill(5, "star-cycle", "Second Dawn", "RefreshTargetUltSkill", "When she falls to half health, the nearest ally may use its ultimate again.",
                when("HALF_HP") | AT_ALLY, target_max_range=300, impact_effect="common_heal")

    kestrel = Hero(tables, 46)
    kestrel.attack("NormalAttackWithExtraDamageByTimes", "Deals physical damage, twice to stunned or frozen targets.", [1, 2, "stun", "frozen"], data={"assassin": 1})
    tables.get("AnimAtkFrame", kestrel.card.res)["attack"] = [{"time": 0.5}, {"time": 0.75, "unactive": True}]
    kestrel.passive(3, "eagle-emblem", "Stoop", "ActiveNormalAttackWithExtraDamage", "From the fourth blow on, every third blow deals 30% more damage.", 30, 4)
    kestrel.passive(4, "bird-claw", "Easy Prey", "ExtraDamageToStunTarget", "Deals 20% more damage to stunned targets.", 20)
    kestrel.strike(5, "decapitation", "Clean Kill", "RefreshSkillWhenKilled", "Every 12 s, cuts for 170% physical damage. A kill makes it ready again.", 12, 1.7)

    vael = Hero(tables, 66)
    vael.attack("SwitchAttackAction", "Deals magic damage with either blade.", [0, "attack", "skill3"], data={"assassin": 1})
    vael.passive(3, "mirror-mirror", "True Likeness", "ActiveUpperMirrorPuppet", "His mirror images are 25% stronger, deal 70% damage rather than half, and take half again as much rather than double.", vael.id(ULTIMATE), 25)


def pirates(tables):
    dobbs = Hero(tables, 7)
    dobbs.skill(ULTIMATE, "ship-wheel", dobbs.card.ultimate.name, "AttachBuffToCasterByTheWay", "On arrival: the three nearest allies attack 30% faster and move 20% faster for 6 s.",
                when("STAGE") | AT_ALLY | {"target_number": 3} | buff(RALLIED, 6000), actions=["skill"], target_max_range=400,
                attack_point_voice="skill_horn.mp3")
    dobbs.passive(2, "thumb-up", "Me Too", "ActiveAttachBuffToCasterByTheWay", "He gets his own rallying cry as well.")
    dobbs.passive(3, "sands-of-time", "Another Verse", "LongerBuffToSpecificSkill", "His rallying cry lasts 3 s longer.", dobbs.id(ULTIMATE), 3)
    finds = [dobbs.buff(slot, name, resident=1, **change) for slot, name, change in
             [(4, "Found a cutlass", {"ad": [2, 2000]}), (5, "Found a helmet", {"arm": [2, 5000]}), (6, "Found the rum", {"attack_speed": 2000})]]
    dobbs.skill(4, "perspective-dice-six-faces-random", "Flotsam", "GetRandomBuff", "On arrival, finds more attack, armour or speed.", when("STAGE") | ON_SELF, ["_".join(map(str, finds))])
    dobbs.skill(5, "life-buoy", "Sole Survivor", "TriggerWithUnitDie", "When an allied pirate dies, he takes 40% less damage for 4 s.",
                when("PASSVIE") | ON_SELF | {"trigger_race": 5} | buff(GUARDED, 4000))

    meg = Hero(tables, 17)
    meg.attack("AttackWithExplode", "Deals physical damage, and sets off powder or flames on the target for 60% more.", [0.6, "common_ignite_mark", "hit_cannon"])
    meg.skill(2, "powder-bag", "Spilt Powder", "AttachBuffByAttackTimes", "Every fourth shot dusts the target with powder.", when("ATTACK") | ON_SELF,
              [4, meg.buff(2, "Powdered", mark="common_ignite_mark", unique=2, mark_puppet="status_fuse"), 5000])
    meg.strike(3, "grenade", "Grenade", "DampingDamage", "Every 12 s, deals 140% physical damage around the target, less towards the edge.", 12, 1.4, [20],
               buff(CORRODED, 3000) | {"buff_unactive1": 1, "extra_damage": [2, 3000], "extra_damage_require": "EXTRA_DAMAGE_TYPE_ENHANCE"},
               tile_resource="shot_cannon", point_effect="burst_cannon", **circle("targetAOE", 130))
    meg.skill(4, "dynamite", "Short Fuse", "ReduceCdToSpecificSkill", "Each critical hit brings her grenade 1 s nearer.", when("ATK_CRIT") | ON_SELF, [meg.id(3)])
    meg.passive(5, "nails", "Nails in the Powder", "ActiveExtraDamageAndBuffUnactive", "Her grenade deals 30% more damage and halves armour for 3 s.", meg.id(3))

    brakka = Hero(tables, 23)
    brakka.attack("StunWithExtraDamage", "Deals physical damage, 50% more to stunned targets.", [50])
    brakka.skill(2, "three-friends", "Come One, Come All", "StrengthByEnemyNumberSkill", "Every 12 s, gains 20% armour for each nearby enemy hero, up to three, for 6 s.",
                 when("CD", 12) | {"target_type": "SKL_TARGET_TYPE_HERO"} | buff(brakka.buff(2, "Braced", arm=[2, 2000], puppet="status_guarded"), 6000), [0, 3],
                 actions=["skill3"], target_max_range=180, tile_resource="shot_frost", tile_xy_speed=500, tile_radius=20)
    brakka.passive(3, "anchor", "Dead Weight", "ActiveArmToAd", "Each hit deals 10% of his attack on top.", 0.1)
    brakka.passive(4, "pirate-flag", "Landlubbers", "ReduceDamageToOtherRace", "Takes 8% less damage from all but pirates.", -8)
    brakka.skill(5, "beer-stein", "A Toast", "TakeEffectOnCaster", "Every 15 s, heals by 80% of his attack for each nearby enemy.",
                 when("CD", 15) | {"damage_type": "DAMAGE_TYPE_HEAL", "treat_value": [1, 0.8]}, actions=["skill3"], target_max_range=140,
                 impact_effect="common_heal", **circle("self", 150))

    finn = Hero(tables, 32)
    finn.passive(3, "robber-hand", "Light Fingers", "ActiveDoubleStealPropertyInSneak", "Steals twice as much while hidden.")
    finn.strike(4, "punch", "Sap", "AttackWithStunInSneak", "Every 8 s, strikes for 120% physical damage. From hiding it stuns for 1.5 s.", 8, 1.2, [1.5])
    finn.passive(5, "daggers", "The Other Knife", "ActiveAttackWithRealDamageByAD", "His attacks deal 10% of his attack on top, past any armour.", 10)

    marisol = Hero(tables, 39)
    marisol.skill(3, "flying-flag", "Admiral on Deck", "CleanBuffWhenRemoved", "Allies on the field when she arrives have 6% more attack until she falls.",
                  when("STAGE") | AT_FRIENDS | NOT_BASES | {"target_strategy": "ALL_FRIENDS"} | buff(marisol.buff(3, "Under her flag", ad=[2, 600], ap=[2, 600], unique=1), FOR_GOOD),
                  target_max_range=5000)
    marisol.strike(4, "cannon-shot", "Opening Salvo", "ExtraDamageByHp", "Every 12 s, shoots for 120% physical damage, and up to 180% against a healthy target.", 12, 0.6, [1])
    marisol.skill(5, "medal", "Prize Money", "SetBuffLimitCount", "Her first three kills of heroes each make her attack 8% faster.",
                  when("KILL_ENEMY_HERO") | ON_SELF | buff(marisol.buff(5, "Prize money", attack_speed=800, resident=1), FOR_GOOD), [2])

    redwake = Hero(tables, 41)
    redwake.strike(2, "gloves", "Throw the Glove", "AttachBuffToMale", "Every 12 s, strikes for 120% physical damage. A man loses 25% of his attack for 4 s.", 12, 1.2, [WEAKENED, 4])
    tables.get("AnimAtkFrame", redwake.card.res)["skill4"] = [{"time": 0.3}, {"time": 0.6}, {"time": 0.9}]
    redwake.strike(3, "crossed-sabres", "Rising Tide", "DamageUpgradeByTimes", "Every 14 s, cuts three times, for 60%, 80% and 100% physical damage.", 14, 0.4, [50], actions=["skill4"])
    redwake.strike(4, "salt-shaker", "Salt in the Wound", "ReduceHpLimit", "Every 14 s, strikes for 130% physical damage; 8% of the target's health can no longer be healed.", 14, 1.3, [8])
    redwake.strike(5, "pirate-hook", "No Quarter", "CritDamageSkill", "Every 15 s, lands a sure critical hit.", 15, 1)

    coraline = Hero(tables, 53)
    coraline.skill(3, "musical-notes", "Siren's Farewell", "ActiveControlKiller", "Her last verse may charm her killer.", when("STAGE") | ON_SELF)
    coraline.passive(4, "charm", "Haunting Air", "SetEnchantExtraRatio", "Her last verse is 20% more likely to charm.", 20)
    coraline.skill(5, "sing", "Sailors Beware", "AttachBuffWithGender", "Every 15 s, slows the men among the three nearest enemies by 40% for 3 s.",
                   when("CD", 15) | NOT_BASES | {"target_number": 3} | buff(CHILLED, 3000), [1], actions=["skill2"], target_max_range=300)

    boiler = Hero(tables, 54)
    boiler.passive(2, "steam-blast", "Higher Pressure", "RobotExtraDamageActive", "His overloaded fire deals 15% more damage.", 1500)
    boiler.passive(3, "valve", "Tight Seals", "RobotExtraEnergyActive", "His overload drains 20% more slowly.", -20)
    boiler.passive(4, "missile-swarm", "Rocket Rack", "ActiveRobotUltSkillMissiles", "While overloaded he also fires a rocket every 1.5 s.", 1500)


def bosses_and_lords(tables):
    gorehorn = Hero(tables, 106)
    gorehorn.skill(3, "angry-eyes", "Tantrum", "SetSpecificSkillToNoCd", "At half health, he no longer pauses between blows.", when("HALF_HP") | ON_SELF, [gorehorn.id(ATTACK)])

    brood = Hero(tables, 107)
    doomed = brood.buff(2, "Marked for the larder", mark="death_mark", mark_arg1=2500, mark_arg2=brood.card.res, unique=2, mark_puppet="extra_damage_mark")
    brood.attack(None, "Deals physical damage, and marks the target.", data=buff(doomed, 3000))
    brood.passive(2, "spider-web", "For the Larder", "ActiveDeathMark", "Deals 25% more damage to those she has marked.")
    brood.skill(3, "web-spit", "Trembling Thread", "MagicCounter", "Slows an enemy who casts a skill by 40% for 2 s.", when("ENEMY_ACTIVE_SKILL", 3) | AT_SOURCE | buff(CHILLED, 2000),
                target_max_range=5000)
    brood.skill(4, "spider-eye", "Cornered", "ExtraMagicCounter", "Below half health, each trembling thread also stings another enemy for 80% physical damage.",
                when("PASSVIE") | brood.damage(0.8), target_max_range=300)

    idol = Hero(tables, 109)
    idol.attack("AttackWithHealMark", "Deals magic damage to one enemy.")
    idol.skill(ULTIMATE, "sacrificial-dagger", idol.card.ultimate.name, "AttackWithHealSkill", "Deals 260% magic damage to the enemies in front, and heals by a quarter of it.",
               when("ENERGY") | idol.damage(2.6), [25], actions=["skill"], target_max_range=150, attack_point_effect="burst_spirit",
               aoe_origin="self", aoe_shape="sector", aoe_arg1=200, aoe_arg2=140)
    idol.passive(2, "prayer", "Old Prayers", "ActiveAttackWithHealMark", "Its attacks have a 25% chance to make its next healing half as strong again.", 25)

    Hero(tables, 124).skill(3, "trophy-cup", "Head Count", "ReduceCdWithHeroKilled", "After his second kill of a hero, his skill cools down in 20 s and he attacks 15% faster.", when("KILL_ENEMY_HERO") | ON_SELF, [2, 20])


def build(tables):
    tables.run("cards")
    tables.put("EffectConfig", "ilyra_starfall", {"effect": {"puppet": "Effect/ilyra_starfall.csb", "puppet_type": "csb", "pos": "center", "layer": "ui_effect", "zorder": 10, "auto_removed": True}})
    for action in "attack", "skill3":
        tables.put("EffectConfig", f"ylssad_{action}_effect", {"effect": {"puppet": "Effect/hit_spirit.csb", "puppet_type": "csb", "pos": "center", "layer": "hero_layer", "zorder": 10, "auto_removed": True}})
    for add in humans, orcs, undead, celestials, pirates, bosses_and_lords:
        add(tables)
