// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A message interface for tests: records every message and answers from a script (OK or the first
// button of the set when the script is empty).
#include <deque>
#include <string>
#include <vector>

#include "portfolio/Messages.h"

struct TShownMessage {
    TMsgKind Kind;
    std::string Text;
    TMsgButtons Buttons;
    int HelpTopic;
};

class TRecordingMessages : public IMessages {
public:
    std::vector<TShownMessage> Shown;
    std::deque<TMsgAnswer> Answers;

    TMsgAnswer Show(TMsgKind kind, const std::string& text, TMsgButtons buttons, int helpTopic) override {
        Shown.push_back({kind, text, buttons, helpTopic});
        if (!Answers.empty()) {
            TMsgAnswer answer = Answers.front();
            Answers.pop_front();
            return answer;
        }
        return buttons == TMsgButtons::YesNo || buttons == TMsgButtons::YesNoCancel ? TMsgAnswer::Yes : TMsgAnswer::OK;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& m : Shown) {
            texts.push_back(m.Text);
        }
        return texts;
    }
};
