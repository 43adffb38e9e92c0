#!/usr/bin/env python3
"""Checks the character-deck string table, the game-log and achievement strings, and the emblem
lists of the character decks.

Every table is read with the game's localization loader's field rules (strings/table.py): a
brace tag must name a glyph or placeholder the loader knows, and no key may appear twice.

assets/strings/chardeck.en_US.csv must hold exactly the keys the game reads for the 17 decks below:
name, nickname, the title on the deck's back (the name and a line below it), stunt title and text, talent title and front text (and back text for the talents
that are readied first), every card's title, the rule text of every card that carries an ability
(except an overcome card acting on a row, whose text is the standard row sentence), the variant
note of every variant card and the title of every variant set. A rule text must carry exactly the
numbers and dice of its ability, name the cards and talents it refers to by title, and stay short
enough for a card.

assets/strings/ui-gamelog.en_US.csv must hold every game-log template, with its plural form for
the pair character, using only the placeholders its event fills (and those it must show).
assets/strings/ui-achievements.en_US.csv must hold a title and a description for each of the 24
achievements.

Each deck's emblem list (assets/art/emblems/<bundle>.csv) must name a known emblem for every card,
the talent, the stunt, the portrait and the back, none twice in one deck and none that
strings/emblems.py keeps out of the city; no two decks share a portrait emblem, and the random
and empty seats (assets/art/recipes/looks.json) wear none of theirs.

Usage: check_character_strings.py [--root DIR] [--emblems PATH/TO/icons.json]
Exits with 1 when anything is wrong.
"""

import argparse
import json
import os
import re
import sys

from strings import emblems
from strings.table import TAG, die_tags, read_table

MAX_RULE_TEXT = 140

# The decks: string key, asset bundle, whether the talent is readied first (two-sided card),
# variant sets (lists of (variant card, card it replaces)), and the cards in index order as
# (type, ability). An ability is written as its class with its arguments; None for no ability.
DECKS = [
    ('TO', 'tobrin-ostrevan', False, [[(10, 9)], [(11, 6)]], [
        ('Attack', None), ('Attack', None), ('Attack', 'ActOnRow(2)'), ('Investigate', 'ActOnRow(2)'),
        ('Investigate', None), ('Investigate', None), ('Overcome', None), ('Overcome', None),
        ('TakeAdvantage', None), ('TakeAdvantage', None),
        ('TakeAdvantage', 'ModifyCostOnRoll(1, 4, 4)'), ('Overcome', 'DiscardAndDraw(0, 1)')]),
    ('IV', 'idrelle-vantosk', False, [], [
        ('Attack', 'ActAfterVictory(AddHits, 2, 0)'), ('Attack', None),
        ('Investigate', 'ActAfterVictory(DrawCards, 1, 0)'), ('Investigate', None),
        ('Investigate', 'ActAfterVictory(AddClues, 3, 0)'), ('Investigate', None),
        ('Overcome', None), ('Overcome', None), ('TakeAdvantage', None), ('TakeAdvantage', None)]),
    ('CU', 'caedmar-dunmoral', True, [], [
        ('Attack', None), ('Attack', None), ('Investigate', None), ('Investigate', None),
        ('Overcome', None), ('Overcome', None), ('Overcome', 'Pbaoe(CaseOrFoe, 2)'),
        ('TakeAdvantage', None), ('TakeAdvantage', None), ('TakeAdvantage', 'Pbaoe(CaseOrFoe, 2)')]),
    ('PV', 'perrisa-valcazar', False, [[(10, 0), (11, 1), (12, 2)]], [
        ('Attack', None), ('Attack', None), ('Attack', 'ActAfterNonVictory(AddClues, 2, 1)'),
        ('Investigate', 'ActAfterVictory(AddHits, 3, 1)'), ('Investigate', None),
        ('Investigate', None), ('Overcome', None),
        ('Overcome', 'ActAfterAlways(CollectFPs, 2, 1)'), ('TakeAdvantage', None),
        ('TakeAdvantage', None), ('Attack', 'InfectedVariant(PerrisaValcazar)'),
        ('Attack', 'InfectedVariant(TobrinOstrevan)'), ('Attack', 'InfectedVariant(Undefined)')]),
    ('JO', 'joral-and-orsolva', False, [], [
        ('Attack', 'ActAfterVictory(CollectFPs, 2, 1)'), ('Attack', 'NoVictory()'), ('Attack', None),
        ('Attack', None), ('Investigate', 'NoVictory()'), ('Investigate', None), ('Overcome', None),
        ('Overcome', None), ('TakeAdvantage', None), ('TakeAdvantage', None)]),
    ('KV', 'kesriel-vornay', False, [], [
        ('Attack', None), ('Attack', None), ('Attack', None), ('Attack', 'DamageEachRow(3)'),
        ('Investigate', None), ('Investigate', 'DamageOneAdjacent(Foe, 2, false)'),
        ('Overcome', None), ('Overcome', None), ('Overcome', 'ActOnRow()'), ('TakeAdvantage', None)]),
    ('PD', 'pellam-drummet', False, [], [
        ('Attack', None), ('Attack', None), ('Investigate', None), ('Investigate', None),
        ('Investigate', 'DamageEachRow(3)'), ('Investigate', None), ('Overcome', None),
        ('TakeAdvantage', None), ('TakeAdvantage', None),
        ('TakeAdvantage', 'GiveDiscardDraw(1, false)')]),
    ('IL', 'ilvaro', False, [], [
        ('Attack', 'TakeAdjacentObstacleOrAdvantage(AdvantageOrObstacle, true)'), ('Attack', None),
        ('Attack', None), ('Investigate', None), ('Investigate', None),
        ('Investigate', 'TakeAdjacentObstacleOrAdvantage(AdvantageOrObstacle, true)'),
        ('Overcome', None), ('Overcome', None), ('TakeAdvantage', None), ('TakeAdvantage', None)]),
    ('LD', 'lunessa-dunmoral', True, [], [
        ('Attack', None), ('Attack', 'DamageMultipleTargets(2, Foe, 2, 1)'), ('Investigate', None),
        ('Investigate', None), ('Investigate', None),
        ('Investigate', 'DamageMultipleTargets(2, Case, 2, 1)'), ('Overcome', None),
        ('TakeAdvantage', 'DrawCard(LunessaDunmoral, 1)'), ('TakeAdvantage', None),
        ('TakeAdvantage', None)]),
    ('TQ', 'tesmir-oquendal', False, [], [
        ('Attack', None), ('Attack', None), ('Attack', 'DamageOneAdjacent(CaseOrFoe, 1, true)'),
        ('Attack', 'ActOnRow(1)'), ('Investigate', None),
        ('Investigate', 'DamageOneAdjacent(CaseOrFoe, 1, true)'), ('Overcome', None),
        ('Overcome', 'DrawCard(TesmirOquendal, 1)'), ('Overcome', None), ('TakeAdvantage', None)]),
    ('SB', 'seralind-benvarra', False, [], [
        ('Attack', None), ('Attack', 'DivideHitsAmongTargets(Foe, 5)'), ('Attack', None),
        ('Investigate', 'DivideHitsAmongTargets(Case, 5)'), ('Investigate', None),
        ('Investigate', None), ('Overcome', None), ('Overcome', None), ('TakeAdvantage', None),
        ('TakeAdvantage', None)]),
    ('GR', 'grumbold', False, [], [
        ('Attack', 'SwapCardRows()'), ('Attack', None), ('Attack', None), ('Investigate', None),
        ('Investigate', None), ('Investigate', 'SwapCardRows()'),
        ('Overcome', 'GainFateOnRangeRoll(3, 1, 2)'), ('Overcome', None), ('TakeAdvantage', None),
        ('TakeAdvantage', None)]),
    ('AZ', 'azurak', False, [], [
        ('Attack', 'DamageOneAdjacent(Foe, 2, false)'), ('Attack', None), ('Attack', None),
        ('Attack', None), ('Investigate', 'GainFateOnDiceRoll(Clues, 2, 3, 3)'),
        ('Investigate', None), ('Investigate', None), ('Overcome', None),
        ('Overcome', 'OvercomeExtremeRange(true)'), ('TakeAdvantage', 'DiscardToKeepCard()')]),
    ('HS', 'haldis-stalbrand', False, [], [
        ('Overcome', None), ('Overcome', 'AddTokenToTalent(HaldisStalbrand)'), ('TakeAdvantage', None),
        ('TakeAdvantage', None), ('Investigate', None), ('Investigate', None),
        ('Attack', 'DamageExtremeRange(Foe, 3, true, true)'), ('Attack', None), ('Attack', None),
        ('Attack', None)]),
    ('UH', 'ulbrecht-harrowfen', False, [], [
        ('Overcome', None), ('Overcome', None), ('TakeAdvantage', None),
        ('TakeAdvantage', 'TakeAdjacentObstacleOrAdvantage(Obstacle, true)'), ('Investigate', None),
        ('Investigate', None), ('Investigate', None),
        ('Investigate', 'AddTokenToTalent(UlbrechtHarrowfen)'),
        ('Attack', 'IncreaseDamageForEachDefeatedTarget(Case, 1)'), ('Attack', None)]),
    ('WKT', 'winter-knight-tobrin', False, [], [
        ('Overcome', None), ('Overcome', 'TakeImmediateNextTurn(true)'), ('TakeAdvantage', None),
        ('TakeAdvantage', None), ('Attack', None), ('Attack', 'ActOnRow(3, 1)'), ('Attack', None),
        ('Investigate', None), ('Investigate', 'ActOnRow(3, 1)'), ('Investigate', None)]),
    ('WLL', 'winter-lady-lunessa', True, [], [
        ('Overcome', None), ('TakeAdvantage', None), ('TakeAdvantage', None),
        ('TakeAdvantage', 'ActAfterAlways(CollectFPs, 3, 2)'), ('Attack', None),
        ('Attack', 'Pbaoe(Foe, 2)'), ('Attack', None), ('Investigate', None), ('Investigate', None),
        ('Investigate', 'Pbaoe(Case, 2)')]),
]

# What each rule text must carry: the numbers in it (in any order) and its die glyph tags.
# Card texts by (deck, card); "T" is the talent's front, "TB" its back, "S" the stunt.
RULE_NUMBERS = {
    ('TO', 2): [2], ('TO', 3): [2], ('TO', 10): [4, 1], ('TO', 11): [1, 1],
    ('IV', 0): [2], ('IV', 2): [1], ('IV', 4): [3],
    ('CU', 6): [2], ('CU', 9): [2],
    ('PV', 2): [2, 'onedie'], ('PV', 3): [3, 'onedie'], ('PV', 7): [2, 'onedie'],
    ('PV', 10): ['minusdie'], ('PV', 11): ['minusdie'], ('PV', 12): ['minusdie'],
    ('JO', 0): [2, 'onedie'], ('JO', 1): [], ('JO', 4): [],
    ('KV', 3): [3], ('KV', 5): [2],
    ('PD', 4): [3], ('PD', 9): [1],
    ('IL', 0): [], ('IL', 5): [],
    ('LD', 1): [2, 2, 'onedie'], ('LD', 5): [2, 2, 'onedie'], ('LD', 7): [1],
    ('TQ', 2): [1], ('TQ', 3): [1], ('TQ', 5): [1], ('TQ', 7): [1],
    ('SB', 1): [5, 1], ('SB', 3): [5, 1],
    ('GR', 0): [], ('GR', 5): [], ('GR', 6): [1, 2, 3],
    ('AZ', 0): [2], ('AZ', 4): [3, 2], ('AZ', 8): [], ('AZ', 9): [1],
    ('HS', 1): [], ('HS', 6): [3],
    ('UH', 3): [], ('UH', 7): [], ('UH', 8): [1],
    ('WKT', 1): [], ('WKT', 5): [3, 2, 1], ('WKT', 8): [3, 2, 1],
    ('WLL', 3): [3, 'twodice'], ('WLL', 5): [2], ('WLL', 9): [2],
    # Talents: what they deal, move, gain or spend.
    ('TO', 'T'): [], ('IV', 'T'): [1], ('CU', 'T'): [2], ('CU', 'TB'): [2], ('PV', 'T'): [1],
    ('JO', 'T'): [1], ('KV', 'T'): [1], ('PD', 'T'): [1, 2], ('IL', 'T'): [1], ('LD', 'T'): [],
    ('LD', 'TB'): [], ('TQ', 'T'): [1, 2], ('SB', 'T'): [1, 1], ('GR', 'T'): [1],
    ('AZ', 'T'): [1, 2], ('HS', 'T'): [1, 1], ('UH', 'T'): [1, 1], ('WKT', 'T'): [],
    ('WLL', 'T'): ['minusdie', 'blankdie'], ('WLL', 'TB'): ['minusdie', 'blankdie'],
    # Stunts.
    ('TO', 'S'): [4, 4], ('IV', 'S'): [1], ('CU', 'S'): [3], ('PV', 'S'): [1], ('JO', 'S'): [1],
    ('KV', 'S'): [1], ('PD', 'S'): [1], ('IL', 'S'): [3], ('LD', 'S'): [], ('TQ', 'S'): [1],
    ('SB', 'S'): [], ('GR', 'S'): [], ('AZ', 'S'): [], ('HS', 'S'): [3], ('UH', 'S'): [2],
    ('WKT', 'S'): [5, 7, 'twodice'], ('WLL', 'S'): [],
}

# Texts that must name another text by its value: (key of the text, keys whose values it names).
NAMED = [
    ('HS-Card-1-Desc', ['HS-Talent-Title']),
    ('UH-Card-7-Desc', ['UH-Talent-Title']),
    ('PV-Card-11-Desc', ['TO-Nickname']),
]

# The game-log templates: key, placeholders the event fills, placeholders the text must show,
# whether the pair character's plural form is read.
ACTION_TYPES = ['Attack', 'Investigate', 'Overcome', 'TakeAdvantage']
TARGET_TYPES = ['Advantage', 'Case', 'Foe', 'Obstacle']
GAME_LOG = [('GameLog-StartGame', 2, {0}, False), ('GameLog-PassTurn', 1, {0}, True),
            ('GameLog-PlayCard', 2, {0, 1}, True), ('GameLog-PlayCardWithCost', 3, {0, 1, 2}, True)]
GAME_LOG += [('GameLog-PlayCard-' + t, 4, {0, 1, 2}, True) for t in ACTION_TYPES]
GAME_LOG += [('GameLog-DiscardForFate', 3, {0, 1, 2}, True), ('GameLog-UseStunt', 2, {0, 1}, True),
             ('GameLog-UseTalent', 2, {0, 1}, True)]
# Only the counter talents raise a counter, and they count attacks and investigations.
GAME_LOG += [('GameLog-IncrementTalent-' + t, 2, {0, 1}, True) for t in ('Attack', 'Investigate')]
GAME_LOG += [('GameLog-RollDice', 2, {0, 1}, True), ('GameLog-DiscardNoFate', 2, {0, 1}, True),
             ('GameLog-DrawCard', 2, {0}, True), ('GameLog-DrawCards', 2, {0, 1}, True),
             ('GameLog-DrawFromDiscard', 2, {0, 1}, True),
             ('GameLog-DrawFromOtherDiscard', 3, {0, 1, 2}, True),
             ('GameLog-ModifyDiceRoll', 3, {0, 1, 2}, True)]
GAME_LOG += [('GameLog-DefeatTarget-' + t, 2, {0, 1}, True) for t in TARGET_TYPES]
GAME_LOG += [('GameLog-DamageTarget-' + t, 3, {0, 1, 2}, True) for t in TARGET_TYPES]
GAME_LOG += [('GameLog-HealTarget-' + t, 3, {0, 1, 2}, True) for t in TARGET_TYPES]
GAME_LOG += [('GameLog-MoveDamage-' + t, 4, {0, 1, 2, 3}, True) for t in TARGET_TYPES]
GAME_LOG += [('GameLog-MoveTarget', 4, {0, 1, 2, 3}, True), ('GameLog-SwapCards', 3, {0, 1, 2}, True),
             ('GameLog-SwapTargetRow', 2, {0, 1}, True),
             ('GameLog-ShowdownRoll', 5, {0, 1, 2, 3, 4}, True), ('GameLog-FateGain', 2, {0, 1}, True)]

ACHIEVEMENTS = [
    'BeginnersMind', 'HalvornePrize', 'JoinThePack', 'ItsAMiracle', 'OneHonestCop',
    'JustTheTwoOfUs', 'YouDontKnowTheThingsIHaveSeen', 'SmilesOfASunhollow', 'WeShallOvercome',
    'ToTheDeath', 'TheGangIsAllHere', 'WellThatWasRandom', 'IWantToBeAlone',
    'BloodIsThickerThanWater', 'YouveHadEveryAdvantageInLife', 'Overachiever', 'HowFetching',
    'MutualRespect', 'PsychicLink', 'CrossedSwords', 'TheSorcerersApprentice', 'NewFallLineup',
    'TheOnlyWayToBeSure', 'YouAreReadyForWhatsToCome']

def rule_content(text):
    """The numbers and die tags a rule text carries, as a sorted list."""
    dice = die_tags(text)
    plain = TAG.sub(' ', text)
    numbers = [int(n) for n in re.findall(r'\d+', plain)]
    return sorted(numbers) + sorted(dice)


def expected_chardeck_keys():
    keys = set()
    for key, _, two_sided, variants, cards in DECKS:
        keys |= {f'{key}-{s}' for s in ('Name', 'Nickname', 'Name-CardBack', 'Stunt-Title',
                                        'Stunt-Front-Desc', 'Talent-Title', 'Talent-Front-Desc')}
        if two_sided:
            keys.add(f'{key}-Talent-Back-Desc')
        variant_cards = {c for s in variants for c, _ in s}
        for i, (kind, ability) in enumerate(cards):
            keys.add(f'{key}-Card-{i}-Title')
            if ability and not (kind == 'Overcome' and ability.startswith('ActOnRow')):
                keys.add(f'{key}-Card-{i}-Desc')
            if i in variant_cards:
                keys.add(f'{key}-Card-{i}-Variant-Desc')
        keys |= {f'{key}-Variant-{s}-Title' for s in range(len(variants))}
    return keys


def check_chardeck(table, errors):
    where = 'chardeck'
    want = expected_chardeck_keys()
    for k in sorted(want - table.keys()):
        errors.append(f'{where}: missing {k}')
    for k in sorted(table.keys() - want):
        errors.append(f'{where}: {k} is not read by the game')
    for key, _, two_sided, variants, cards in DECKS:
        texts = {'T': f'{key}-Talent-Front-Desc', 'S': f'{key}-Stunt-Front-Desc'}
        if two_sided:
            texts['TB'] = f'{key}-Talent-Back-Desc'
        for i in range(len(cards)):
            texts[i] = f'{key}-Card-{i}-Desc'
        for what, k in texts.items():
            if k not in table:
                continue
            value = table[k]
            if (key, what) not in RULE_NUMBERS:
                errors.append(f'{where}: {k} has no expected content on record')
            elif rule_content(value) != sorted(
                    [x for x in RULE_NUMBERS[(key, what)] if isinstance(x, int)]) + sorted(
                    [x for x in RULE_NUMBERS[(key, what)] if isinstance(x, str)]):
                errors.append(f'{where}: {k} carries {rule_content(value)}, '
                              f'its ability {RULE_NUMBERS[(key, what)]}')
            shown = TAG.sub('X', value)
            if len(shown) > MAX_RULE_TEXT:
                errors.append(f'{where}: {k} is {len(shown)} characters, over {MAX_RULE_TEXT}')
        # A variant note names its set and the card it takes the place of.
        for s, pairs in enumerate(variants):
            title = table.get(f'{key}-Variant-{s}-Title', '')
            for card, replaced in pairs:
                note = table.get(f'{key}-Card-{card}-Variant-Desc', '')
                base = table.get(f'{key}-Card-{replaced}-Title', '')
                if title not in note or base not in note:
                    errors.append(f'{where}: {key}-Card-{card}-Variant-Desc must name "{title}" '
                                  f'and "{base}"')
        back = table.get(f'{key}-Name-CardBack', '')
        if not back.startswith(table.get(f'{key}-Name', '\0') + '\n'):
            errors.append(f'{where}: {key}-Name-CardBack must start with the name and a line break')
        titles = [table.get(f'{key}-Card-{i}-Title') for i in range(len(cards))]
        for t in set(titles):
            if t and titles.count(t) > 1:
                errors.append(f'{where}: {key} has two cards titled "{t}"')
    for k, named in NAMED:
        for n in named:
            if table.get(n, '\0') not in table.get(k, ''):
                errors.append(f'{where}: {k} must name "{table.get(n)}" ({n})')


def check_game_log(table, errors):
    where = 'ui-gamelog'
    want = {}
    for key, count, shown, plural in GAME_LOG:
        want[key] = (count, shown)
        if plural:
            want[key + '-Plural'] = (count, shown)
    for k in sorted(want.keys() - table.keys()):
        errors.append(f'{where}: missing {k}')
    for k in sorted(table.keys() - want.keys()):
        errors.append(f'{where}: {k} is not read by the game')
    for k, (count, shown) in want.items():
        if k not in table:
            continue
        used = {int(t) for t in TAG.findall(table[k]) if t.isdigit()}
        if any(u >= count for u in used):
            errors.append(f'{where}: {k} uses a placeholder beyond {{{count - 1}}}')
        if not shown <= used:
            errors.append(f'{where}: {k} must show {sorted(shown - used)}')
        if k.endswith('-Plural') and k[:-7] in table:
            if used != {int(t) for t in TAG.findall(table[k[:-7]]) if t.isdigit()}:
                errors.append(f'{where}: {k} shows other placeholders than its singular')


def check_achievements(table, errors):
    where = 'ui-achievements'
    want = {f'Achievement-{a}-{s}' for a in ACHIEVEMENTS for s in ('Title', 'Desc')}
    for k in sorted(want - table.keys()):
        errors.append(f'{where}: missing {k}')
    for k in sorted(table.keys() - want):
        errors.append(f'{where}: {k} is not one of the 24 achievements')
    titles = [table[f'Achievement-{a}-Title'] for a in ACHIEVEMENTS
              if f'Achievement-{a}-Title' in table]
    for t in set(titles):
        if titles.count(t) > 1:
            errors.append(f'{where}: two achievements are titled "{t}"')


def check_emblems(root, names, errors):
    """Each deck's list, then the portraits: no two seats of the set-up may look alike."""
    portraits = {}
    for key, bundle, _, _, cards in DECKS:
        path = emblems.list_path(root, bundle)
        want = [f'Card-{i}' for i in range(len(cards))] + ['Talent', 'Stunt', 'Portrait', 'Back']
        for item, emblem in emblems.check_list(path, want, names, errors):
            if item != 'Portrait':
                continue
            if emblem in portraits:
                errors.append(f'{path}: portrait "{emblem}" is also the portrait of '
                              f'{portraits[emblem]}')
            portraits.setdefault(emblem, key)
    # The random and the empty seat share the portrait bundle with the characters.
    looks = os.path.join(root, 'assets', 'art', 'recipes', 'looks.json')
    try:
        with open(looks, encoding='utf-8') as f:
            shared = json.load(f)['Portraits']
    except (OSError, ValueError, KeyError) as e:
        errors.append(f'{looks}: cannot read the shared portraits ({e})')
        return
    for seat, recipe in shared.items():
        emblem = recipe.get('Emblem', '')
        if emblem not in names:
            errors.append(f'{looks}: the {seat} portrait names unknown emblem "{emblem}"')
        if emblem in portraits:
            errors.append(f'{looks}: the {seat} portrait "{emblem}" is also the portrait of '
                          f'{portraits[emblem]}')
        portraits.setdefault(emblem, seat)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', default=os.path.dirname(here))
    parser.add_argument('--emblems', default=None)
    args = parser.parse_args()

    errors = []
    strings = os.path.join(args.root, 'assets', 'strings')
    chardeck = read_table(os.path.join(strings, 'chardeck.en_US.csv'), errors)
    game_log = read_table(os.path.join(strings, 'ui-gamelog.en_US.csv'), errors)
    achievements = read_table(os.path.join(strings, 'ui-achievements.en_US.csv'), errors)
    check_chardeck(chardeck, errors)
    check_game_log(game_log, errors)
    check_achievements(achievements, errors)
    names = emblems.load_names(emblems.find_icons(args.root, args.emblems), errors)
    check_emblems(args.root, names, errors)

    for e in errors:
        print(e, file=sys.stderr)
    print(f'{len(chardeck)} character-deck keys, {len(game_log)} game-log keys, '
          f'{len(achievements)} achievement keys, {len(DECKS)} emblem lists; '
          f'{len(errors)} problems')
    return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main())
