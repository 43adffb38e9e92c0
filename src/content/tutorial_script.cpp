// The tutorial script: the steps the tutorial runner walks one by one while the scripted solitaire
// game of the tutorial is played. The index of a step is its number. Element names are the keys
// under which the play screen's elements register with the runner.
#include "content/tables.h"

namespace zelk::content {

namespace {

// Stands for the message key in steps 161, 180, 192, 227 and 228, which wait for a click or an
// event without a text of their own. The helpers take the key as a std::string, which must not be
// built from a null pointer, so this has to stay a literal even though it is empty.
constexpr const char* NoMessage = "";

// A message with a continue button; `highlight` is framed but takes no clicks.
TutorialStep Continue(std::string key, std::string highlight = {}) {
    // The clickable element stays empty and the trigger is None, so the continue button is what
    // moves the script on. With `highlight` left out, as in step 0, nothing is framed either.
    return TutorialStep(std::move(key), true, std::move(highlight), {}, TutorialTrigger::None);
}

// Ends when the user clicks `element`, the one element that takes clicks.
TutorialStep Click(std::string key, const std::string& element) {
    // The name goes in twice, first as the framed element and then as the clickable one, so it is
    // copied. Moving it into both arguments could leave one of them empty. Step 32, for example,
    // frames "Start-Play-Button" and accepts clicks there, with no continue button.
    return TutorialStep(std::move(key), false, element, element, TutorialTrigger::Click);
}

// Ends when the user selects the card `element`.
TutorialStep Select(std::string key, const std::string& element) {
    // Differs from Click in the trigger alone: the step waits for the card to become selected, not
    // for a click as such. It serves steps 39, 45 and 74, where the choice of a card needs its own
    // message; SelectHandCard and SelectBookCard take no message key.
    return TutorialStep(std::move(key), false, element, element, TutorialTrigger::Select);
}

// Ends when the showdown is introduced.
TutorialStep AtShowdown(std::string key) {
    // With no continue button and no clickable element, only the game can end this step. Step 228
    // uses it to hold back the welcome text of step 229 until the showdown click in step 227 has
    // taken effect.
    return TutorialStep(std::move(key), false, {}, {}, TutorialTrigger::Showdown);
}

// Takes a finished step by value and hands back the changed one, so the wrappers nest around any
// helper. Dark(Bottom(Click(...))) in step 33 sets the colour and the position, and the order of
// these two does not matter because they write different fields.
TutorialStep Bottom(TutorialStep step) {
    // Only the message moves; the key, the elements and the trigger of the wrapped step stay as
    // they were. A step without such a wrapper keeps the position that TutorialStep gives it.
    step.MessagePosition = TutorialMessagePos::Bottom;
    return step;
}

// In this script each message between a zoom step and its unzoom step goes through this wrapper,
// as steps 6 to 14 do for the first zoomed hand card. A message added inside such a stretch should
// follow suit.
TutorialStep Right(TutorialStep step) {
    // Writes the same field as Bottom, so the two do not combine: the outermost wrapper wins, and
    // Bottom(Right(step)) would end up at the bottom.
    step.MessagePosition = TutorialMessagePos::Right;
    return step;
}

// The highlight in the second colour, for elements over a light or busy background.
TutorialStep Dark(TutorialStep step) {
    // Sets the colour alone. Which element gets the frame still comes from the wrapped step, so a
    // Continue without a highlight, such as step 24, names no element for the colour to apply to.
    step.HighlightColor = StaticData::DarkHighlightColor;
    return step;
}

// A zoom step keeps its hold until the `unzoom` step releases it, so each zoom in the script needs
// an `unzoom` later on, with only messages in between. Step 5 opens the first such stretch and
// step 15 closes it.
TutorialStep ZoomHandCard(std::string key, std::string element) {
    // The element name joins a deck code and a card number: "TO-Card-5" is card 5 of the deck with
    // the code "TO". Renumbering a deck's cards would therefore make the script point at a
    // different card.
    return TutorialStep::ZoomHandCard(std::move(key), std::move(element));
}

// The counterpart for cards on the table, under the same pairing rule: step 36 zooms "AM-Card-10",
// step 37 explains it and step 38 unzooms.
TutorialStep ZoomBookCard(std::string key, std::string element) {
    return TutorialStep::ZoomBookCard(std::move(key), std::move(element));
}

// A pause that is a step of its own and so takes up a number in the script. Each Wait(3) follows a
// click on a roll button, as step 43 follows "Roll-Fate" in step 42, so that the next step does
// not begin right after the click.
TutorialStep Wait(float seconds) {
    return TutorialStep::Wait(seconds);
}

// For a hand card that needs no message of its own, often because a Continue just before has
// explained the play, as step 81 does for step 82. No call in the script passes a delay here, so
// the default of 0 applies throughout.
TutorialStep SelectHandCard(std::string element, float delay = 0) {
    return TutorialStep::SelectHandCard(std::move(element), delay);
}

// Does the same for a card on the table. Step 77 is the one call with a delay, 3.4; the delay
// belongs to the step itself, whereas a separate Wait would shift the number of every later step.
TutorialStep SelectBookCard(std::string element, float delay = 0) {
    return TutorialStep::SelectBookCard(std::move(element), delay);
}

} // namespace

// The position in the returned list is the step number, and the numbers in the comments are kept
// by hand, so inserting a step means renumbering all that follow. The order has to match the
// scripted game. A plain discard turn reads like steps 82 to 85: select the hand card, discard,
// confirm, wait for the turn change. The shared steps can appear many times because the list takes
// a copy at each place.
std::vector<TutorialStep> TutorialSteps() {
    // The steps that stand at many places of the script.
    const TutorialStep turnChange({}, false, {}, {}, TutorialTrigger::TurnChange);
    // Closes each of the nine zoom stretches. It is not const like its neighbours because one more
    // field is set below, which must happen before the list copies it.
    TutorialStep unzoom("Anywhere", false, {}, {}, TutorialTrigger::Unzoom);
    // This step names no clickable element, so it is this flag that lets the user's input through
    // to close the zoom.
    unzoom.EnableAnyInput = true; // releases the hold of the zoom step before it
    // Carries no message, so it just frames the dialog's button and waits for the click. It mostly
    // stands right before `turnChange`, but steps 61, 112, 120 and 197 put a pause after it
    // because more happens before the turn passes.
    const TutorialStep dialogOk =
        Dark(TutorialStep({}, false, "Ok-Button", "Ok-Button", TutorialTrigger::Click));
    // The first "Discard" is the message key, the other two name the framed and clickable element.
    // The step always comes directly after a hand card has been selected and directly before
    // `dialogOk`, as in steps 74 to 76.
    const TutorialStep discard("Discard", false, "Discard", "Discard", TutorialTrigger::Click);

    // clang-format off
    return {
        /*   0 */ Continue("Welcome"),
        /*   1 */ Continue("Tour"),
        /*   2 */ Continue("Fate", "Fate"),
        /*   3 */ Continue("Hand", "Hand"),
        /*   4 */ Continue("Hand-Zoom", "Hand"),
        /*   5 */ ZoomHandCard("Hand-Zoom-Spiritsight", "TO-Card-5"),
        /*   6 */ Right(Continue("Hand-Zoom-Success")),
        /*   7 */ Right(Continue("Hand-Zoom-Fate", "Zoom-Fate")),
        /*   8 */ Right(Continue("Hand-Zoom-Fate-Discard", "Zoom-Fate")),
        /*   9 */ Right(Continue("Hand-Zoom-Clues", "Zoom-Clues")),
        /*  10 */ Right(Continue("Hand-Zoom-Clues-Hits", "Zoom-Clues")),
        /*  11 */ Right(Continue("Hand-Zoom-Clues-Roll", "Zoom-Clues")),
        /*  12 */ Right(Continue("Hand-Zoom-Clues-Roll2", "Zoom-Clues")),
        /*  13 */ Right(Continue("Hand-Zoom-Range", "Zoom-Range")),
        /*  14 */ Right(Continue("Hand-Zoom-Range2", "Zoom-Range")),
        /*  15 */ unzoom,
        /*  16 */ Bottom(Continue("Targets", "Targets")),
        /*  17 */ Continue("Foes-Remaining", "Foes-Remaining"),
        /*  18 */ Continue("Cases-Solved", "Cases-Solved"),
        /*  19 */ Continue("Cases-Solved2", "Cases-Solved"),
        /*  20 */ Continue("Allies", "Allies"),
        /*  21 */ Continue("Allies2", "Allies"),
        /*  22 */ Continue("Allies3", "Allies"),
        /*  23 */ Click("Vantosk", "Ally2"),
        /*  24 */ Dark(Right(Continue("Vantosk-Panel"))),
        /*  25 */ Dark(Right(Continue("Vantosk-Panel-Stunt", "Stunt-Card"))),
        /*  26 */ Dark(Right(Continue("Vantosk-Panel-Stunt2", "Stunt-Card"))),
        /*  27 */ Dark(Right(Continue("Vantosk-Panel-Talent", "Talent-Card"))),
        /*  28 */ Dark(Click("Table-Talk", "Table-Talk")),
        /*  29 */ Bottom(Continue("Table-Talk2")),
        /*  30 */ Dark(Click("Panel-Close", "Close-Button")),
        /*  31 */ Continue("Tobrin-Decides"),
        /*  32 */ Click("Hit-Play", "Start-Play-Button"),
        /*  33 */ Dark(Bottom(Click("Select-Caedmar", "Char-Select-1"))),
        /*  34 */ dialogOk,
        /*  35 */ turnChange,
        /*  36 */ ZoomBookCard("Dazeleaf", "AM-Card-10"),
        /*  37 */ Right(Continue("Dazeleaf2")),
        /*  38 */ unzoom,
        /*  39 */ Select("Select-Blessing", "CU-Card-4"),
        /*  40 */ Right(Continue("How-To-Deselect")),
        /*  41 */ Right(Continue("Notice-Range")),
        /*  42 */ Right(Click("Blessing-Fate-Roll", "Roll-Fate")),
        /*  43 */ Wait(3),
        /*  44 */ Right(Continue("No-Mulligans")),
        /*  45 */ Bottom(Select("Select-Dazeleaf", "AM-Card-10")),
        /*  46 */ dialogOk,
        /*  47 */ turnChange,
        /*  48 */ Continue("Cards-Move-Left"),
        /*  49 */ Continue("Cards-Move-Left2"),
        /*  50 */ ZoomBookCard("Zoom-Advantage", "AM-Card-0"),
        /*  51 */ Right(Continue("Zoom-Advantage2")),
        /*  52 */ unzoom,
        /*  53 */ Continue("Kevlar-Vest"),
        /*  54 */ Continue("Kevlar-Vest2"),
        /*  55 */ SelectHandCard("IV-Card-8"),
        /*  56 */ Click("Roll-Range", "Roll-Range"),
        /*  57 */ Wait(3),
        /*  58 */ Right(Continue("Kevlar-Vest3")),
        /*  59 */ SelectBookCard("AM-Card-0"),
        /*  60 */ dialogOk,
        /*  61 */ Wait(1.75),
        /*  62 */ Bottom(Continue("Distribute-Cards")),
        /*  63 */ Bottom(Continue("Distribute-Cards2")),
        /*  64 */ Dark(Bottom(Click("Tobrin-Draws", "Char-Select-0"))),
        /*  65 */ Dark(Bottom(Click("Caedmar-Draws", "Char-Select-1"))),
        /*  66 */ dialogOk,
        /*  67 */ turnChange,
        /*  68 */ ZoomBookCard("Brannoch", "AM-Card-11"),
        /*  69 */ Right(Continue("Brannoch2")),
        /*  70 */ unzoom,
        /*  71 */ Bottom(Continue("Long-Range")),
        /*  72 */ Bottom(Continue("Tobrin-Talent")),
        /*  73 */ Bottom(Continue("Tobrin-Talent2")),
        /*  74 */ Select("Tobrin-Talent3", "TO-Card-8"),
        /*  75 */ discard,
        /*  76 */ dialogOk,
        /*  77 */ SelectBookCard("AM-Card-11", 3.4),
        /*  78 */ SelectBookCard("AM-Card-2"),
        /*  79 */ turnChange,
        /*  80 */ Continue("Caedmar-Talent"),
        /*  81 */ Continue("Caedmar-Talent2"),
        /*  82 */ SelectHandCard("CU-Card-5"),
        /*  83 */ discard,
        /*  84 */ dialogOk,
        /*  85 */ turnChange,
        /*  86 */ Continue("Investigation"),
        /*  87 */ SelectHandCard("IV-Card-5"),
        /*  88 */ SelectBookCard("AM-Card-3"),
        /*  89 */ dialogOk,
        /*  90 */ turnChange,
        /*  91 */ Continue("Gorvu"),
        /*  92 */ ZoomHandCard("Gorvu2", "TO-Card-3"),
        /*  93 */ Right(Continue("Gorvu3")),
        /*  94 */ unzoom,
        /*  95 */ SelectHandCard("TO-Card-3"),
        /*  96 */ SelectBookCard("AM-Card-3"),
        /*  97 */ dialogOk,
        /*  98 */ turnChange,
        /*  99 */ Continue("Range-Bonus", "Holy-Knight"),
        /* 100 */ ZoomHandCard("Fist", "CU-Card-6"),
        /* 101 */ Right(Continue("Fist2")),
        /* 102 */ unzoom,
        /* 103 */ SelectHandCard("CU-Card-6"),
        /* 104 */ SelectBookCard("AM-Card-11"),
        /* 105 */ dialogOk,
        /* 106 */ turnChange,
        /* 107 */ Continue("Zero-Fate"),
        /* 108 */ Continue("Zero-Fate2"),
        /* 109 */ SelectHandCard("IV-Card-6"),
        /* 110 */ discard,
        /* 111 */ dialogOk,
        /* 112 */ Wait(3.5),
        /* 113 */ Bottom(Continue("SI-Detective")),
        /* 114 */ SelectBookCard("AM-Card-4"),
        /* 115 */ turnChange,
        /* 116 */ Continue("Still-No-Fate"),
        /* 117 */ SelectHandCard("TO-Card-6"),
        /* 118 */ discard,
        /* 119 */ dialogOk,
        /* 120 */ Wait(3.5),
        /* 121 */ Bottom(Continue("Move-Speed")),
        /* 122 */ SelectBookCard("AM-Card-1"),
        /* 123 */ SelectBookCard("AM-Card-5"),
        /* 124 */ turnChange,
        /* 125 */ ZoomBookCard("Speed-Potion", "AM-Card-1"),
        /* 126 */ Right(Continue("Speed-Potion2")),
        /* 127 */ unzoom,
        /* 128 */ SelectHandCard("CU-Card-7"),
        /* 129 */ SelectBookCard("AM-Card-1"),
        /* 130 */ dialogOk,
        /* 131 */ turnChange,
        /* 132 */ Continue("Family-Man"),
        /* 133 */ SelectHandCard("CU-Card-9"),
        /* 134 */ discard,
        /* 135 */ dialogOk,
        /* 136 */ turnChange,
        /* 137 */ Continue("Know"),
        /* 138 */ SelectHandCard("IV-Card-3"),
        /* 139 */ discard,
        /* 140 */ dialogOk,
        /* 141 */ turnChange,
        /* 142 */ Bottom(Continue("Ormund")),
        /* 143 */ ZoomBookCard("Ormund2", "AM-Card-3"),
        /* 144 */ Right(Continue("Influence")),
        /* 145 */ unzoom,
        /* 146 */ Right(Continue("Spiritsight")),
        /* 147 */ SelectHandCard("TO-Card-5"),
        /* 148 */ Click("Roll-For-Clues", "Roll-Clues"),
        /* 149 */ Wait(3),
        /* 150 */ SelectBookCard("AM-Card-3"),
        /* 151 */ dialogOk,
        /* 152 */ turnChange,
        /* 153 */ Continue("Time-For-Stunts"),
        /* 154 */ Click("Click-Hero", "Hero-Button"),
        /* 155 */ Right(Continue("Caedmar-Stunt")),
        /* 156 */ Dark(Click("Use-Stunt", "Stunt-Button")),
        /* 157 */ SelectBookCard("AM-Card-6"),
        /* 158 */ turnChange,
        /* 159 */ Click("Vantosk-Stunt", "Hero-Button"),
        /* 160 */ Bottom(Continue("Vantosk-Stunt2")),
        /* 161 */ Dark(Click(NoMessage, "Stunt-Button")),
        /* 162 */ turnChange,
        /* 163 */ Continue("Ignaveth"),
        /* 164 */ Continue("Ignov-Ghor"),
        /* 165 */ SelectHandCard("TO-Card-2"),
        /* 166 */ SelectBookCard("AM-Card-7"),
        /* 167 */ dialogOk,
        /* 168 */ turnChange,
        /* 169 */ Continue("Banish"),
        /* 170 */ SelectHandCard("CU-Card-3"),
        /* 171 */ SelectBookCard("AM-Card-5"),
        /* 172 */ dialogOk,
        /* 173 */ turnChange,
        /* 174 */ Continue("Aikido"),
        /* 175 */ SelectHandCard("IV-Card-1"),
        /* 176 */ discard,
        /* 177 */ dialogOk,
        /* 178 */ turnChange,
        /* 179 */ Click("Tobrin-Stunt", "Hero-Button"),
        /* 180 */ Dark(Click(NoMessage, "Stunt-Button")),
        /* 181 */ Wait(0.3),
        /* 182 */ SelectBookCard("AM-Card-6"),
        /* 183 */ turnChange,
        /* 184 */ SelectHandCard("CU-Card-8"),
        /* 185 */ discard,
        /* 186 */ dialogOk,
        /* 187 */ turnChange,
        /* 188 */ ZoomHandCard("Detective-Work", "IV-Card-4"),
        /* 189 */ Right(Continue("Detective-Work2")),
        /* 190 */ unzoom,
        /* 191 */ SelectHandCard("IV-Card-4"),
        /* 192 */ Click(NoMessage, "Roll-Clues"),
        /* 193 */ Wait(3),
        /* 194 */ Right(Continue("Detective-Work3")),
        /* 195 */ SelectBookCard("AM-Card-4"),
        /* 196 */ dialogOk,
        /* 197 */ Wait(0.6),
        /* 198 */ SelectBookCard("AM-Card-5"),
        /* 199 */ turnChange,
        /* 200 */ SelectHandCard("TO-Card-9"),
        /* 201 */ discard,
        /* 202 */ dialogOk,
        /* 203 */ turnChange,
        /* 204 */ SelectHandCard("CU-Card-0"),
        /* 205 */ Continue("Sanctified"),
        /* 206 */ Click("Sanctified2", "Roll-Fate"),
        /* 207 */ Wait(3),
        /* 208 */ Right(Continue("Sanctified3")),
        /* 209 */ SelectBookCard("AM-Card-7"),
        /* 210 */ dialogOk,
        /* 211 */ turnChange,
        /* 212 */ SelectHandCard("IV-Card-2"),
        /* 213 */ discard,
        /* 214 */ dialogOk,
        /* 215 */ turnChange,
        /* 216 */ SelectHandCard("TO-Card-7"),
        /* 217 */ discard,
        /* 218 */ dialogOk,
        /* 219 */ turnChange,
        /* 220 */ Continue("No-More-Cards"),
        /* 221 */ Continue("Pass", "Pass-Button"),
        /* 222 */ Continue("Pass2", "Pass-Button"),
        /* 223 */ Continue("Time-For-Showdown"),
        /* 224 */ Click("Showdown-Button", "Showdown-Button"),
        /* 225 */ Bottom(Continue("Showdown-Card")),
        /* 226 */ Right(Click("Showdown-Card3", "Start-Showdown")),
        /* 227 */ Dark(Click(NoMessage, "Button-1")),
        /* 228 */ AtShowdown(NoMessage),
        /* 229 */ Continue("Showdown-Welcome"),
        /* 230 */ Right(Continue("Showdown-Buttons", "Showdown-CardAttachment-7")),
        /* 231 */ Right(Continue("Showdown-One-Roll-Per-Card", "Showdown-CardAttachment-7")),
        /* 232 */ Continue("Showdown-Break-Tie", "Foes-Remaining"),
        /* 233 */ Right(Continue("Showdown-Vitranos-Goons", "AM-Card-7")),
        /* 234 */ Right(Continue("Showdown-Vitranos-Goons-2", "Fate")),
        /* 235 */ Right(Continue("Showdown-Vitranos-Goons-3", "Showdown-CardAttachment-7-2")),
        /* 236 */ Right(Click("Showdown-Vitranos-Goons-4", "Showdown-CardAttachment-7-2")),
    };
    // clang-format on
}

} // namespace zelk::content
