#!/usr/bin/env python3
"""Checks the book-deck string table and the emblem lists of the book decks.

The string table (assets/strings/bookdeck.en_US.csv) is read with the game's localization
loader's field rules (strings/table.py); its brace tags must name a glyph, as nothing fills a
placeholder in a book text. The key set must be exactly the one the game reads for the books below:
the book title and its card-back title, every card's title, the rule text of every card that
carries an ability (the card views read "-Desc" only then), every showdown's title and the extra
foe text of the showdowns that show one.

A rule text is also held against its card: the numbers and dice of the ability must appear in it
and no others, a card it names by id must appear by title, and a protected card and its protector
must name each other where they carry a text.

Each book's emblem list (assets/art/emblems/<bundle>.csv) must name a known emblem for every card,
the back and the showdown art (and each showdown of a book with several), none twice in one book
and none that strings/emblems.py keeps out of the city.

Usage: check_book_strings.py [--root DIR] [--emblems PATH/TO/icons.json]
Exits with 1 when anything is wrong.
"""

import argparse
import os
import re
import sys

from strings import emblems, table

# The book table: (book id, name, string key, asset bundle, showdown count, whether the showdown
# shows the extra foe text, cards). A card is (type, value, ability with its arguments or None,
# ids of the cards that protect it).
BOOK_TABLE = [
    (0, 'Amberfall', 'AM', 'amberfall', 1, False, [
        ('Advantage', 0, 'Card.BeerAtBrewies', ()),
        ('Advantage', 0, 'Card.SpeedPotion(8)', ()),
        ('Case', 11, None, ()),
        ('Case', 9, 'ChangeTargetDamageAfterVictory(4, 3)', ()),
        ('Case', 10, 'TextOnly', ()),
        ('Case', 7, 'DiscardAfterVictory(Attack, 1, 0)', ()),
        ('Foe', 9, None, ()),
        ('Foe', 7, 'ChangeTargetDamageAfterVictory(5, -2)', ()),
        ('Foe', 8, 'TextOnly', (4,)),
        ('Foe', 11, None, ()),
        ('Obstacle', 0, 'ReplaceDice(All, 1, Blank, Minus, false)', ()),
        ('Obstacle', 0, 'ModifyActionCost(Attack, 1)', ()),
    ]),
    (1, 'Glassmire', 'GX', 'glassmire', 1, False, [
        ('Advantage', 0, 'AlphasToTheRescue', ()),
        ('Advantage', 0, 'SavedByOrvaneWest(2)', ()),
        ('Case', 7, None, ()),
        ('Case', 9, None, ()),
        ('Case', 11, 'ModifyTobrinActionValue(-1)', ()),
        ('Foe', 8, None, ()),
        ('Foe', 9, 'TextOnly', (10,)),
        ('Foe', 5, 'Card.ChangeTypeDamageAfterVictory(Case, -1, false)', ()),
        ('Foe', 5, None, ()),
        ('Foe', 10, 'TextOnly', (10,)),
        ('Obstacle', 0, 'TextOnly', ()),
        ('Obstacle', 0, 'ModifyActionValue(Attack, -1)', ()),
    ]),
    (2, 'Thornveil', 'TV', 'thornveil', 1, False, [
        ('Advantage', 0, 'ShakeDownUlbrecht(4)', ()),
        ('Advantage', 0, 'AllyWithKesriel(9)', ()),
        ('Advantage', 0, 'SummonTobrinsGhost(8)', ()),
        ('Case', 10, None, ()),
        ('Case', 13, 'ChangeTargetDamageAfterVictory(8, 3)', ()),
        ('Case', 14, 'ChangeTargetDamageAfterVictory(9, 4)', ()),
        ('Foe', 6, 'TobrinDiscardAfterVictory(Any, 1)', ()),
        ('Foe', 8, None, ()),
        ('Foe', 12, 'ModifyTobrinActionValue(1)', ()),
        ('Foe', 10, None, ()),
        ('Obstacle', 0, 'Card.RangeBlocker', ()),
        ('Obstacle', 0, 'ModifyDiscardForFate(-1)', ()),
    ]),
    (3, 'Sunhollow', 'SU', 'sunhollow', 1, False, [
        ('Advantage', 0, 'TibbTibbAndFriends', ()),
        ('Advantage', 0, 'TheMothers', ()),
        ('Case', 11, 'TobrinDrawAfterVictory(1)', ()),
        ('Case', 9, 'ChangeTargetDamageAfterVictory(7, 3)', ()),
        ('Case', 7, 'ChangeTargetDamageAfterVictory(7, 1)', ()),
        ('Case', 10, 'ChangeTargetDamageAfterVictory(7, 2)', ()),
        ('Foe', 11, None, ()),
        ('Foe', 14, None, ()),
        ('Foe', 10, None, ()),
        ('Obstacle', 0, 'ModifyRange(Attack, 2, -1)', (11,)),
        ('Obstacle', 0, 'ModifyActionValue(Investigate, -1)', (11,)),
        ('Obstacle', 0, 'TextOnly', ()),
    ]),
    (4, 'Ashvessel', 'AV', 'ashvessel', 1, False, [
        ('Advantage', 0, 'TraskelNoose(8)', ()),
        ('Advantage', 0, 'KaemonsSacrifice(10)', ()),
        ('Case', 11, None, ()),
        ('Case', 7, 'TextOnly', (2, 4, 5)),
        ('Case', 8, None, ()),
        ('Case', 10, None, ()),
        ('Foe', 5, 'MinThreshold(Attack, 5)', ()),
        ('Foe', 9, None, ()),
        ('Foe', 12, 'ChangeTargetDamageAfterVictory(2, 4)', ()),
        ('Foe', 10, None, ()),
        ('Obstacle', 0, 'TobrinCaptured', ()),
        ('Obstacle', 0, 'ReplaceDice(Fate, -1, Minus, Plus, true)', ()),
    ]),
    (5, 'Redmarrow', 'RX', 'redmarrow', 1, False, [
        ('Advantage', 0, 'HireStalbrand(7)', (11,)),
        ('Advantage', 0, 'AllianceWithYsmay(4)', ()),
        ('Advantage', 0, 'GetHelpFromAldermoth(6)', (11,)),
        ('Case', 10, None, ()),
        ('Case', 8, 'TextOnly', ()),
        ('Case', 11, None, ()),
        ('Foe', 10, None, ()),
        ('Foe', 11, None, ()),
        ('Foe', 13, 'TextOnly', (4,)),
        ('Obstacle', 0, 'EntropyCurse', ()),
        ('Obstacle', 0, 'ModifyActionCost(TakeAdvantage, 1)', ()),
        ('Obstacle', 0, 'TextOnly', ()),
    ]),
    (6, 'Coldlantern', 'CL', 'coldlantern', 1, False, [
        ('Advantage', 0, 'ReanimateBonnaTheTRex(6)', (11,)),
        ('Advantage', 0, 'TobrinDrawAfterVictory(2)', (11,)),
        ('Advantage', 0, 'CallInStarmoot(8)', (11,)),
        ('Case', 13, 'TheWordOfGrausch', ()),
        ('Case', 12, 'ChangeTargetDamageAfterVictory(3, 4)', ()),
        ('Case', 10, 'ChangeTargetDamageAfterVictory(4, 3)', ()),
        ('Foe', 7, 'ChangeTargetDamageAfterVictory(3, 1)', ()),
        ('Foe', 10, 'ChangeTargetDamageAfterVictory(3, 3)', ()),
        ('Foe', 8, 'ChangeTargetDamageAfterVictory(3, 1)', ()),
        ('Foe', 9, 'ChangeTargetDamageAfterVictory(3, 2)', ()),
        ('Foe', 5, 'TobrinDiscardAfterVictory(Any, 1)', ()),
        ('Obstacle', 0, 'TextOnly', ()),
    ]),
    (7, 'Grimlatch', 'GL', 'grimlatch', 1, False, [
        ('Advantage', 0, 'GainSummersAid', ()),
        ('Case', 6, 'ChangeTargetDamageAfterVictory(4, -2)', ()),
        ('Case', 7, 'ChangeTargetDamageAfterVictory(3, -2)', ()),
        ('Case', 10, None, ()),
        ('Case', 9, None, ()),
        ('Case', 13, 'WhosBehindTheFetches(8, 9, 10)', ()),
        ('Foe', 6, 'ImmuneToTobrin', ()),
        ('Foe', 7, 'DiscardAfterVictory(Investigate, 1, 0)', ()),
        ('Foe', 12, None, ()),
        ('Foe', 10, None, ()),
        ('Foe', 9, None, ()),
        ('Obstacle', 0, 'ModifyActionCost(Investigate, 1)', ()),
    ]),
    (8, 'Palewatch', 'PW', 'palewatch', 1, False, [
        ('Advantage', 0, 'Reinforcements(9, 6)', ()),
        ('Advantage', 0, 'ChangeFateAfterVictory(5, 4)', (0, 2)),
        ('Advantage', 0, 'PsychicLinkWithSyrene(8)', ()),
        ('Case', 12, None, (11,)),
        ('Case', 14, None, (11,)),
        ('Case', 11, None, (11,)),
        ('Foe', 6, None, ()),
        ('Foe', 7, 'SorvelVornay', ()),
        ('Foe', 8, 'ChangeTargetDamageAfterVictory(5, 2)', ()),
        ('Foe', 9, 'ChangeTargetDamageAfterVictory(4, 4)', ()),
        ('Foe', 10, None, ()),
        ('Obstacle', 0, 'TextOnly', ()),
    ]),
    (9, 'Quietdebt', 'QD', 'quietdebt', 1, False, [
        ('Advantage', 0, 'DivineProvidence', ()),
        ('Advantage', 0, 'Spiritflame(2)', ()),
        ('Case', 13, 'VitranoAndPimseyKidnapped', ()),
        ('Case', 8, 'TextOnly', (11,)),
        ('Foe', 5, 'ChangeTargetDamageAfterVictory(3, 2)', ()),
        ('Foe', 8, None, ()),
        ('Foe', 10, 'ChangeTargetDamageAfterVictory(9, -2)', ()),
        ('Foe', 5, None, ()),
        ('Foe', 9, None, ()),
        ('Foe', 12, None, ()),
        ('Obstacle', 0, 'CaedmarsDoubt', ()),
        ('Obstacle', 0, 'TextOnly', ()),
    ]),
    (10, 'Doublecloak', 'DC', 'doublecloak', 1, False, [
        ('Advantage', 0, 'SanctumInvocation(7)', ()),
        ('Advantage', 0, 'JoinTheDuskmoot', ()),
        ('Advantage', 0, 'BrannochsSacrifice(8)', (5,)),
        ('Advantage', 0, 'QeshavinAttacks(7)', (11,)),
        ('Case', 10, 'TextOnly', (10,)),
        ('Case', 12, 'TextOnly', ()),
        ('Case', 12, None, ()),
        ('Foe', 20, 'Skarrowen', ()),
        ('Foe', 0, 'WizardThrockle', (2,)),
        ('Foe', 12, None, ()),
        ('Obstacle', 0, 'TextOnly', ()),
        ('Obstacle', 0, 'TextOnly', ()),
    ]),
    (11, 'Shiftwater', 'SH', 'shiftwater', 1, True, [
        ('Foe', 8, None, ()),
        ('Foe', 11, None, ()),
        ('Foe', 12, None, ()),
        ('Foe', 10, None, ()),
        ('Foe', 7, None, ()),
        ('Case', 13, None, ()),
        ('Case', 10, 'DovricsAgenda', ()),
        ('Obstacle', 0, 'BlockShowdownRolls(Foe)', ()),
        ('Obstacle', 0, 'BlockShowdownRolls(Foe)', ()),
        ('Obstacle', 0, 'DiscardOnTurnStart(TobrinOstrevan, Any, 1)', ()),
        ('Advantage', 0, 'DrawUpToHandAfterVictory(TobrinOstrevan, 5)', ()),
        ('Advantage', 0, 'ConsultWithGunnolf', ()),
    ]),
    (12, 'Mistrecall', 'MR', 'mistrecall', 1, False, [
        ('Foe', 13, None, ()),
        ('Foe', 10, None, ()),
        ('Foe', 5, 'OnlyAffectedByAction(Attack)', ()),
        ('Foe', 7, 'ChangeTargetDamageWhenActedUpon(Attack, 6, -1)', ()),
        ('Case', 6, 'ChangeTargetDamageAfterVictory(0, 3)', ()),
        ('Case', 10, None, ()),
        ('Case', 15, 'LostMemories', ()),
        ('Obstacle', 0, 'SoulTrain', ()),
        ('Obstacle', 0, 'BlockActionType(Attack, false)', ()),
        ('Obstacle', 0, 'TobrinIsDead', ()),
        ('Advantage', 0, 'ZephaelsWhisper', ()),
        ('Advantage', 0, 'SirAmbrelColdharrow(3, 6)', ()),
    ]),
    (13, 'Frosthold', 'FH', 'frosthold', 1, False, [
        ('Foe', 9, 'BlockActionType(Attack, true)', ()),
        ('Foe', 10, 'MaxHitsBeforeShowdown(8)', ()),
        ('Foe', 10, 'MaxHitsBeforeShowdown(8)', ()),
        ('Foe', 10, 'MaxHitsBeforeShowdown(8)', ()),
        ('Foe', 7, 'TobrinDrawAfterVictory(1)', ()),
        ('Case', 10, 'ChangeTargetDamageAfterVictory(6, 3)', ()),
        ('Case', 10, 'ChangeTargetDamageAfterVictory(5, 3)', ()),
        ('Case', 7, None, ()),
        ('Case', 11, None, ()),
        ('Obstacle', 0, 'ModifyActionCost(Any, 1, TobrinOstrevan)', ()),
        ('Advantage', 0, 'HelpFromCatMirrow', ()),
        ('Advantage', 0, 'LeadTheWildHunt', (0,)),
    ]),
    (14, 'Vaultbreak', 'VB', 'vaultbreak', 1, False, [
        ('Case', 12, 'MaxHitsBeforeShowdown(10)', ()),
        ('Case', 14, None, ()),
        ('Foe', 9, None, ()),
        ('Foe', 10, None, ()),
        ('Foe', 10, None, ()),
        ('Foe', 10, None, ()),
        ('Foe', 10, None, ()),
        ('Advantage', 0, 'GateOfBlood(6, 1)', (11,)),
        ('Advantage', 0, 'TollanderGrey(4, 5)', ()),
        ('Advantage', 0, 'DistributeCardDrawsOnVictory(4, 1, true)', ()),
        ('Obstacle', 0, 'GateOfFireAndIce(Attack, 1)', ()),
        ('Obstacle', 0, 'GateOfFireAndIce(Investigate, -1)', (10,)),
    ]),
    (17, 'Oddments', 'OD', 'oddments', 8, False, [
        ('Advantage', 0, 'ForTheQuorlLord', ()),
        ('Advantage', 0, 'EatAtBrewicks', ()),
        ('Advantage', 0, 'AlphasPlayUlmara', ()),
        ('Advantage', 0, 'ConsultTheWeavenet', ()),
        ('Advantage', 0, 'HelpFromElves', ()),
        ('Advantage', 0, 'SummonMinorDemon', ()),
        ('Case', 7, 'Card.ChangeTypeDamageAfterVictory(Foe, -1, true)', ()),
        ('Case', 8, 'ChangeFateAfterVictory(-2)', ()),
        ('Case', 9, None, ()),
        ('Case', 10, None, ()),
        ('Case', 11, None, ()),
        ('Case', 12, 'MoveRowCardToAnyRange(1)', ()),
        ('Case', 13, 'Card.ChangeTypeDamageAfterVictory(Foe, 2, false)', ()),
        ('Foe', 5, 'DiscardHighestCostAfterVictory', ()),
        ('Foe', 6, 'TobrinDiscardAfterVictory(Any, 1)', ()),
        ('Foe', 10, None, ()),
        ('Foe', 13, 'DrawAfterVictory(1, 0)', ()),
        ('Foe', 8, None, ()),
        ('Foe', 9, None, ()),
        ('Foe', 7, 'DiscardAfterVictory(Investigate, 1, 0)', ()),
        ('Foe', 5, 'ImmuneToTobrin', ()),
        ('Obstacle', 0, 'ReplaceDice(Range, -1, Plus, Minus, false)', ()),
        ('Obstacle', 0, 'RollToUseTalent', ()),
        ('Obstacle', 0, 'NoDiscard(Attack)', ()),
        ('Obstacle', 0, 'ActionRangeLimiter(AttackOrInvestigate, 1)', ()),
        ('Obstacle', 0, 'NoTalentTobrin', ()),
        ('Advantage', 0, 'MultiplyTargetDamage(Foe, 2)', ()),
        ('Case', 14, 'DrawAfterVictory(1, 0)', ()),
        ('Foe', 11, 'ChangeFateAfterVictory(3, 3)', ()),
        ('Obstacle', 0, 'NoDiscard(Investigate)', ()),
        ('Advantage', 0, 'TheWays', ()),
        ('Case', 15, 'DrawAfterVictory(1, 0)', ()),
        ('Foe', 7, 'DiscardAfterVictory(Attack, 1, 0)', ()),
        ('Obstacle', 0, 'WintersWrath', ()),
        ('Advantage', 0, 'BargainWithVaelith', ()),
        ('Case', 6, 'BlockedByAllTypeCard(Obstacle)', ()),
        ('Foe', 14, 'ModifyTobrinActionValue(2)', ()),
        ('Obstacle', 0, 'ModifyActionCost(TakeAdvantage, 2)', ()),
        ('Foe', 12, 'Quillfen', ()),
        ('Foe', 12, 'DrawAfterVictory(1, 0)', ()),
        ('Case', 5, 'DiscardAfterVictory(Any, 2, 1)', ()),
        ('Obstacle', 0, 'ReplaceDice(Investigate, Clues, -1, Plus, Minus, false)', ()),
        ('Advantage', 0, 'MultiplyTargetDamage(Case, 2)', ()),
        ('Foe', 4, 'DiscardWhenDamaged(2, 0)', ()),
        ('Case', 16, 'RemoveTargetTypeAfterVictory(Foe)', ()),
        ('Obstacle', 0, 'ReplaceDice(Attack, Hits, -1, Plus, Minus, false)', ()),
        ('Advantage', 0, 'DrawAfterVictory(2, 1)', ()),
    ]),
]

# The die tags a rule text shows for a count of dice and for a die face.
DICE_TAGS = {1: "{OneDie}", 2: "{TwoDice}", 3: "{ThreeDice}", 4: "{FourDice}", 5: "{FiveDice}",
             6: "{SixDice}"}
FACE_TAGS = {"Minus": "{MinusDie}", "Blank": "{BlankDie}", "Plus": "{PlusDie}"}

# Abilities whose arguments are all ids of other cards of the same book.
CARD_ID_ABILITIES = {
    "Card.SpeedPotion", "AllyWithKesriel", "CallInStarmoot", "GetHelpFromAldermoth",
    "SavedByOrvaneWest", "ShakeDownUlbrecht", "SummonTobrinsGhost", "TraskelNoose",
    "KaemonsSacrifice", "HireStalbrand", "AllianceWithYsmay", "ReanimateBonnaTheTRex",
    "Reinforcements", "PsychicLinkWithSyrene", "WhosBehindTheFetches", "SanctumInvocation",
    "BrannochsSacrifice", "QeshavinAttacks", "Spiritflame", "SirAmbrelColdharrow", "GateOfBlood",
    "TollanderGrey",
}
# Abilities with a card id among other arguments: the position of the id.
CARD_ID_ARG = {"ChangeTargetDamageAfterVictory": 0, "ChangeTargetDamageWhenActedUpon": 1}

# Numbers an ability's text must show, from its arguments: argument positions whose absolute
# value is a number of the text, and the position of a dice count.
NUMBER_ARGS = {
    "ChangeTargetDamageAfterVictory": ([1], None),
    "ChangeTargetDamageWhenActedUpon": ([2], None),
    "Card.ChangeTypeDamageAfterVictory": ([1], None),
    "ModifyActionCost": ([1], None),
    "ModifyActionValue": ([1], None),
    "ModifyTobrinActionValue": ([0], None),
    "ModifyDiscardForFate": ([0], None),
    "ModifyRange": ([1, 2], None),
    "MinThreshold": ([1], None),
    "MaxHitsBeforeShowdown": ([0], None),
    "TobrinDrawAfterVictory": ([0], None),
    "TobrinDiscardAfterVictory": ([1], None),
    "DrawUpToHandAfterVictory": ([1], None),
    "ActionRangeLimiter": ([1], None),
    "DiscardOnTurnStart": ([2], None),
    "DiscardWhenDamaged": ([0], None),
    "ChangeFateAfterVictory": ([0], 1),
    "DrawAfterVictory": ([0], 1),
    "DiscardAfterVictory": ([1], 2),
    "DistributeCardDrawsOnVictory": ([0], 1),
}
# Numbers and dice fixed inside the abilities that take no amounts: (numbers, dice counts).
FIXED_NUMBERS = {
    "AllyWithKesriel": ({3, 2}, {2}),
    "AlphasToTheRescue": ({1, 3}, {2}),
    "CallInStarmoot": ({3, 2}, {2}),
    "ConsultTheWeavenet": ({3, 2}, {1}),
    "ConsultWithGunnolf": ({3}, {2}),
    "DivineProvidence": ({4, 5, 1}, {1}),
    "GetHelpFromAldermoth": ({3}, {2}),
    "HelpFromCatMirrow": ({2}, {1}),
    "HelpFromElves": ({3, 2}, {2}),
    "JoinTheDuskmoot": ({1, 4}, {1}),
    "LeadTheWildHunt": ({5}, {3}),
    "AllianceWithYsmay": ({2}, set()),
    "ReanimateBonnaTheTRex": ({2}, set()),
    "SavedByOrvaneWest": ({2}, set()),
    "SanctumInvocation": ({2, 4}, set()),
    "SummonTobrinsGhost": ({2, 4}, set()),
    "HireStalbrand": ({1, 3}, set()),
    "PsychicLinkWithSyrene": ({1, 2}, set()),
    "KaemonsSacrifice": ({1, 3}, set()),
    "WhosBehindTheFetches": ({2}, set()),
    "TollanderGrey": ({4}, {1, 2}),
    "GateOfBlood": ({6}, set()),
    "TraskelNoose": ({1, 2}, set()),
    "EatAtBrewicks": ({1}, set()),
    "ShakeDownUlbrecht": ({1, 3}, set()),
    "Reinforcements": ({2, 3}, set()),
    "SummonMinorDemon": ({2, 6}, set()),
    "TheWays": ({1}, set()),
    "TheMothers": ({3, 2}, set()),
    "Quillfen": ({1}, set()),
    "Card.BeerAtBrewies": ({1, 2}, set()),
    "Card.SpeedPotion": ({1}, set()),
    "ForTheQuorlLord": ({1}, set()),
    "SorvelVornay": ({2}, set()),
    "QeshavinAttacks": ({10}, set()),
    "SirAmbrelColdharrow": ({3}, set()),
    "Spiritflame": ({3}, set()),
    "LostMemories": ({2}, set()),
    "ZephaelsWhisper": ({1, 2}, set()),
    "VitranoAndPimseyKidnapped": ({1}, set()),
    "Skarrowen": ({1}, set()),
    "SoulTrain": ({6, 1}, set()),
    "AlphasPlayUlmara": ({1}, set()),
    "TibbTibbAndFriends": ({1}, set()),
    "RollToUseTalent": (set(), set()),
}

MAX_DESC = 140  # longer texts are reported: the card face shrinks its font past 80 and runs
                # out of room not far past this
MAX_TITLE = 26  # two lines of the title band at its size


def parse_ability(text):
    if text is None:
        return None, []
    m = re.fullmatch(r"([\w.]+)(?:\((.*)\))?", text)
    name = m.group(1)
    args = [a.strip() for a in m.group(2).split(",")] if m.group(2) else []
    return name, args


def expected_keys(book):
    _, _, key, _, showdowns, special_foes, cards = book
    keys = [f"{key}-Title", f"{key}-Title-CardBack"]
    for i, card in enumerate(cards):
        keys.append(f"{key}-Card-{i}-Title")
        if card[2] is not None:
            keys.append(f"{key}-Card-{i}-Desc")
    for n in range(showdowns):
        keys.append(f"{key}-Showdown-{n}-Title")
        if special_foes:
            keys.append(f"{key}-Showdown-{n}-Special-Foes")
    return keys


def numbers_in(text):
    return {int(n) for n in re.findall(r"(?<![\w{])\d+(?![\w}])", text)}


def check_card_text(book, i, strings, problems):
    _, name, key, _, _, _, cards = book
    card_type, _, ability, protected_by = cards[i]
    desc = strings.get(f"{key}-Card-{i}-Desc")
    if desc is None:
        return
    where = f"{key}-Card-{i}-Desc"
    title = lambda j: strings.get(f"{key}-Card-{j}-Title", "")
    cls, args = parse_ability(ability)

    # Cards named by the ability.
    named = []
    if cls in CARD_ID_ABILITIES:
        named = [int(a) for a in args]
    elif cls in CARD_ID_ARG:
        named = [int(args[CARD_ID_ARG[cls]])]
    elif cls == "DovricsAgenda":
        named = [j for j, c in enumerate(cards) if c[2] and c[2].startswith("BlockShowdownRolls")]
    for j in protected_by:
        named.append(j)
    if cls == "TextOnly":
        named += [j for j, c in enumerate(cards) if i in c[3]]
    for j in named:
        if title(j) and title(j) not in desc:
            problems.append(f"{where}: does not name {title(j)!r} (card {j})")

    # Numbers and dice.
    want_numbers, want_dice = set(), set()
    if cls in NUMBER_ARGS:
        positions, dice_pos = NUMBER_ARGS[cls]
        for p in positions:
            want_numbers.add(abs(int(args[p])))
        if dice_pos is not None and dice_pos < len(args) and int(args[dice_pos]) > 0:
            want_dice.add(int(args[dice_pos]))
    elif cls in FIXED_NUMBERS:
        want_numbers, want_dice = set(FIXED_NUMBERS[cls][0]), set(FIXED_NUMBERS[cls][1])
    if cls in ("MoveRowCardToAnyRange", "GainSummersAid", "MultiplyTargetDamage",
               "BargainWithVaelith"):
        want_numbers = set()  # said in words: one card, four draws, double, twice
    # The numbers in the titles the text names do not count.
    plain = desc
    for j in range(len(cards)):
        if title(j):
            plain = plain.replace(title(j), "")
    have = numbers_in(plain)
    for n in sorted(want_numbers - have):
        problems.append(f"{where}: lacks the number {n} of {ability}")
    for n in sorted(have - want_numbers):
        problems.append(f"{where}: shows the number {n}, which {ability} does not have")
    have_dice = {n for n, tag in DICE_TAGS.items() if tag.lower() in desc.lower()}
    if cls == "RollToUseTalent":
        want_dice = set()
    for n in sorted(want_dice ^ have_dice):
        problems.append(f"{where}: dice of {ability} and the text disagree about {DICE_TAGS[n]}")

    # Die faces.
    want_faces = set()
    if cls == "ReplaceDice":
        faces = [a for a in args if a in FACE_TAGS]
        want_faces = {FACE_TAGS[f] for f in faces}
    elif cls == "RollToUseTalent":
        want_faces = {FACE_TAGS["Minus"]}
    have_faces = {t for t in FACE_TAGS.values() if t in desc}
    if want_faces != have_faces:
        problems.append(f"{where}: die faces {sorted(have_faces)} but {ability} needs "
                        f"{sorted(want_faces)}")

    if len(desc) > MAX_DESC:
        problems.append(f"{where}: {len(desc)} characters, more than {MAX_DESC}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.dirname(here))
    parser.add_argument("--emblems", default=None)
    options = parser.parse_args()
    root = options.root
    problems = []
    strings = table.read_table(os.path.join(root, "assets", "strings", "bookdeck.en_US.csv"),
                               problems, placeholders=False)

    want = []
    for book in BOOK_TABLE:
        want += expected_keys(book)
    for k in want:
        if k not in strings:
            problems.append(f"missing key {k}")
    for k in strings:
        if k not in set(want):
            problems.append(f"key {k} is read by nothing")

    for book in BOOK_TABLE:
        _, name, key, _, _, _, cards = book
        if strings.get(f"{key}-Title") not in (None, name):
            problems.append(f"{key}-Title: a book keeps its own name, {name}")
        titles = [strings.get(f"{key}-Card-{i}-Title") for i in range(len(cards))]
        for i, t in enumerate(titles):
            if t is not None and titles.index(t) != i:
                problems.append(f"{key}-Card-{i}-Title: {t!r} is also card {titles.index(t)}")
        for i, t in enumerate(titles):
            if t is not None and (len(t) > MAX_TITLE or t.endswith(".")):
                problems.append(f"{key}-Card-{i}-Title: {t!r} is too long or ends in a full stop")
        for i in range(len(cards)):
            desc = strings.get(f"{key}-Card-{i}-Desc")
            if desc is not None and not desc.endswith((".", "?")):
                problems.append(f"{key}-Card-{i}-Desc: a rule text must end in a full stop")
            check_card_text(book, i, strings, problems)

    # A book of one showdown names it "Showdown"; a book of several names each "Showdown-<k>".
    names = emblems.load_names(emblems.find_icons(root, options.emblems), problems)
    emblem_rows = 0
    for _, _, _, bundle, showdowns, _, cards in BOOK_TABLE:
        want = [f"Card-{i}" for i in range(len(cards))] + ["Back"]
        want += [f"Showdown-{n}" for n in range(showdowns)] if showdowns > 1 else ["Showdown"]
        emblem_rows += len(emblems.check_list(emblems.list_path(root, bundle), want, names,
                                              problems))

    for p in problems:
        print(p)
    cards = sum(len(b[6]) for b in BOOK_TABLE)
    showdowns = sum(b[4] for b in BOOK_TABLE)
    print(f"{len(BOOK_TABLE)} books, {cards} cards, {showdowns} showdowns, {len(strings)} strings, "
          f"{emblem_rows} emblems: {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
