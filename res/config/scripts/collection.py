"""The cards that a player can collect, as the economy's scripts see them."""
from dataclasses import dataclass

FIRST_LORD = 500


@dataclass
class Card:
    id: int
    unit: dict
    items: dict  # its row of CardUpgradeConfig

    @property
    def name(self):
        return self.unit["name"]

    @property
    def quality(self):
        return self.unit["quality"]

    @property
    def whole(self):
        return self.items["star_resource_1"]

    @property
    def piece(self):
        return self.items["piece_resource_1"]


def all_cards(tables):
    tables.run("cards")
    tables.run("progression")
    return [Card(card_id, tables.get("UnitInfoConfig", tables.get("HeroDataConfig", card_id)["unit_id"]), items)
            for card_id, items in tables.rows("CardUpgradeConfig").items()]


def heroes(tables, *qualities):
    return [card for card in all_cards(tables)
            if card.id < FIRST_LORD and tables.get("HeroDataConfig", card.id).get("visible")
            and (not qualities or card.quality in qualities)]


def lords(tables):
    return [card for card in all_cards(tables) if card.id > FIRST_LORD]


def nth(cards, n):
    """Goes round and round a list."""
    return cards[n % len(cards)]
