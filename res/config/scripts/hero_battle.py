"""The names of the hero battle's twenty chapters, which a chapter's normal and elite forms share."""

REGIONS = ["Millbrook Vale", "Smugglers' Coast", "Ashen Hills", "Ironwood Reach", "Saltmarsh Fens",
           "Lychgate Moor", "Thornwall Pass", "Red Savanna", "Gilded Steppe", "Crown Roads",
           "Highmoor Keep", "Sunlit Ruins", "Frostmere", "Cinder Deep", "Storm Cliffs",
           "Corsair Isles", "Silent Abbey", "Dragon's Spine", "Shadow March", "The Last Gate"]


def build(tables):
    tables.run("campaign")
    for row in tables.rows("StarRewardConfig").values():
        row["chapter_name"] = REGIONS[(row["chapter_id"] - 1) % len(REGIONS)]
