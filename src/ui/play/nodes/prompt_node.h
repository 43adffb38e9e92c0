// `PromptNode`: the shared behaviour of every prompt, the view node that asks the player on this
// device for one choice and answers it with exactly one move.
//
// - A prompt answers once. `Answer` broadcasts the move and, for a prompt that ends itself, ends it;
//   a prompt that its play node ends stays current (its table prompt still shown) until the move
//   has come back, and every intent or dialog callback that reaches it after the answer is taken
//   and ignored, so a second tap during a network round trip can never send a second move.
// - What may be picked is the list the cue carries, computed by the rule that checks the answer;
//   the prompt lights exactly those cards and takes a pick only when it is one of them.
// - The board's and the hand's pick and zoom switches are turned on by `Start` and always back off
//   by `Cleanup`, so a prompt never leaves the table more permissive than it found it.
//
// `PromptPickTarget` is the one-pick board prompt behind the target, stunt-target and talent-target
// prompts: a list of eligible cards, an instruction and the decline button's style.
#pragma once

#include "flow/cues.h"
#include "flow/state.h"
#include "model/enums.h"
#include "model/records.h"
#include "view/view_sequencer.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace zelk {

class GameState;
class IPayload;
class TargetCardView;

namespace prompt_util {

GameState& Game();
std::string Ui(std::string_view key);
bool Contains(const std::vector<int>& ids, int id);
// Row and slot of a board card; false when it is not on the board.
bool Locate(int cardId, TargetRow& row, int& slot);
// "Foe" for foes, "Case" for every other type: the stem of the damage instructions.
std::string FoeOrCase(TargetType type);
// The title of a book card of the current book.
std::string BookCardTitle(int cardId);
// The name of a character deck ("<key>-Name").
std::string DeckName(CharacterId id);
void SetBoard(bool pick, bool zoom);
void SetHand(bool pick, bool zoom);
// The table's target prompt with a ready text (its markup rendered) or a UI key; `style` is the
// decline button's (`Table::CloseButtonType`). A prompt without a button takes down the one a
// previous step showed.
using TargetCheck = std::function<TargetValidity(const TargetState&)>;
void PromptWithText(const std::string& text, const TargetCheck& check, int style);
void PromptWithKey(const std::string& key, const TargetCheck& check, int style);

} // namespace prompt_util

class PromptNode : public ViewStateNode {
public:
    // True once the prompt has sent its move.
    bool Answered() const { return _answered; }
    // True for a prompt that ends itself with its answer; false when its play node ends it.
    bool EndsItself() const { return _endsItself; }

protected:
    explicit PromptNode(bool endsItself) : _endsItself(endsItself) {}

    // Broadcasts the move once; a self-ending prompt ends.
    void Answer(std::shared_ptr<IPayload> move);

    // Registers handlers that do nothing once the prompt has answered.
    template <class... Handlers>
    void RegisterPromptHandlers(Handlers&&... handlers) {
        RegisterHandlers(Guard(std::forward<Handlers>(handlers))...);
    }
    // A dialog callback that does nothing once the prompt has answered or has gone.
    template <class... Args>
    std::function<void(Args...)> Callback(std::function<void(Args...)> call) {
        std::weak_ptr<ViewStateNode> weak = weak_from_this();
        return [this, weak, call = std::move(call)](Args... args) {
            if (weak.lock() && !_answered)
                call(std::forward<Args>(args)...);
        };
    }

private:
    template <class H>
    auto Guard(H&& handler) {
        using F = std::remove_cvref_t<H>;
        using Message = typename state_detail::CallableArgument<F>::Type;
        return [this, call = F(std::forward<H>(handler))](const Message& message) {
            if (!_answered)
                call(message);
        };
    }

    bool _endsItself;
    bool _answered = false;
};

class PromptPickTarget : public PromptNode {
public:
    using CloseButtonType = int; // Table::CloseButtonType as its value

    void Start() override;
    const std::vector<int>& Eligible() const { return _eligible; }

protected:
    // `key` (a UI key) or `text` (ready text) is the instruction; `style` the decline button.
    PromptPickTarget(std::vector<int> eligible, std::string key, std::string text, int style,
                     bool endsItself = true);

    // The move for a picked card, and the decline move (none: the button only closes nothing).
    virtual std::shared_ptr<IPayload> PickMove(int cardId) = 0;
    virtual std::shared_ptr<IPayload> DeclineMove() { return nullptr; }
    void Cleanup() override;
    void Decline();

    std::vector<int> _eligible;
    std::string _key;
    std::string _text;
    int _style;
};

} // namespace zelk
