/*
 * Turns parsed text blocks into a score, or prints the place of the first error and gives up on
 * the whole tune. Blocks are read in file order, and that order matters: a track checks its voice
 * against those already read and its bars against the beats and steps in force at that point. Each
 * track is first unrolled by its repeats, then read token by token with a running step count. Once
 * all blocks are in, the track lengths are compared and the common length becomes the loop that
 * TuneRenderer::render fills.
 */
#include "TuneScore.h"

#include <cstdio>

namespace assetgen {

// Handles one voice line. Options that are absent keep the defaults of VoiceSettings, and nothing
// is stored until the whole line has proved valid.
bool TuneScore::parseVoice(const TextBlock& block, const std::string& where)
{
    if (block.header.size() < 2) {
        std::fprintf(stderr, "%s: voice without a name\n", where.c_str());
        return false;
    }
    VoiceSettings voice;
    // Each option name points at the field it fills in the local voice, so a new numeric setting
    // needs just one more entry.
    const std::pair<const char*, float*> numbers[] = {
        {"vol", &voice.volume},         {"attack", &voice.attack},         {"decay", &voice.decay},
        {"sustain", &voice.sustain},     {"release", &voice.release},       {"vibrato", &voice.vibratoDepth},
        {"vibrato_rate", &voice.vibratoRate}, {"vibrato_delay", &voice.vibratoDelay}, {"arp", &voice.arpeggio},
    };
    for (const auto& [key, target] : numbers) {
        if (const auto text = block.option(key)) {
            const auto value = TextBlocks::toFloat(*text);
            if (!value) {
                std::fprintf(stderr, "%s: %s=%s is not a number\n", where.c_str(), key, text->c_str());
                return false;
            }
            *target = *value;
        }
    }
    if (!Synth::parseWave(block.option("wave").value_or("pulse50"), voice.wave)) {
        std::fprintf(stderr, "%s: unknown wave\n", where.c_str());
        return false;
    }
    // A later voice of the same name replaces the earlier one. Tracks keep only the name, so those
    // already read get the new settings too.
    mVoices[block.header[1]] = voice;
    return true;
}

// Works in two passes: the first writes out the repeats into lines, the second turns tokens into
// notes with absolute start steps. The track is added to the score only when both succeed.
bool TuneScore::parseTrack(const TextBlock& block, const std::string& where)
{
    if (block.header.size() < 2 || !mVoices.contains(block.header[1])) {
        std::fprintf(stderr, "%s: track of an unknown voice\n", where.c_str());
        return false;
    }
    ScoreTrack track;
    track.voice = block.header[1];
    const int barSteps = mBeatsPerBar * mStepsPerBeat;
    std::vector<std::string> lines;
    std::size_t repeatFrom = 0;
    for (const std::string& line : block.body) {
        const auto words = TextBlocks::splitWords(line);
        if (words.size() == 2 && words[0] == "repeat") {
            const auto times = TextBlocks::toInt(words[1]);
            if (!times || *times < 1) {
                std::fprintf(stderr, "%s: bad repeat count\n", where.c_str());
                return false;
            }
            // Copied out first, since inserting into lines can move its storage and invalidate
            // iterators into it.
            const std::vector<std::string> section(lines.begin() + static_cast<long>(repeatFrom), lines.end());
            // Starts at 1 because the section already stands there once: "repeat 4" adds three
            // copies.
            for (int i = 1; i < *times; ++i) {
                lines.insert(lines.end(), section.begin(), section.end());
            }
            // The next repeat begins after the copies, so A, B, repeat 2, C, repeat 3 unrolls to A
            // B A B C C C.
            repeatFrom = lines.size();
            continue;
        }
        lines.push_back(line);
    }
    int step = 0;
    int barStart = 0;
    int bar = 0;
    for (const std::string& line : lines) {
        for (const std::string& token : TextBlocks::splitWords(line)) {
            if (token == "|") {
                // A bar line with no steps since the last one is skipped, which lets one line end
                // with "|" and the next begin with it. It also makes the opening "|" of a track
                // optional.
                if (step != barStart) {
                    if (step - barStart != barSteps) {
                        std::fprintf(stderr, "%s: track %s bar %d has %d steps, not %d\n", where.c_str(),
                                     track.voice.c_str(), bar + 1, step - barStart, barSteps);
                        return false;
                    }
                    // Counts bars after unrolling, so the number in the message above includes
                    // repeated ones.
                    ++bar;
                }
                barStart = step;
                continue;
            }
            const auto slash = token.find('/');
            // A token without a slash gets no length and is refused below, just like "C5/0" or
            // "C5/x".
            const auto steps = slash == std::string::npos ? std::nullopt : TextBlocks::toInt(token.substr(slash + 1));
            if (!steps || *steps < 1) {
                std::fprintf(stderr, "%s: \"%s\" needs a length like C5/2\n", where.c_str(), token.c_str());
                return false;
            }
            const std::string pitch = token.substr(0, slash);
            // In "C6/4 ~/4" the note grows to 8 steps and is not struck again, even across a bar
            // line. Before the first note there is nothing to hold, so the steps pass in silence.
            if (pitch == "~") {
                if (!track.notes.empty()) {
                    track.notes.back().steps += *steps;
                }
            } else if (pitch != "-") {
                ScoreNote note;
                note.startStep = step;
                note.steps = *steps;
                // An "x" leaves the frequencies empty, which TuneRenderer::render plays as a
                // single hit with frequency 0.
                if (pitch != "x") {
                    std::size_t from = 0;
                    // The bound includes the end so that an empty last part is still looked at:
                    // "C4+" fails on its missing note, and "/4" is not mistaken for a drum hit.
                    while (from <= pitch.size()) {
                        const auto plus = pitch.find('+', from);
                        // When no plus is left, npos as the count takes the rest of the string.
                        const std::string one = pitch.substr(from, plus == std::string::npos ? plus : plus - from);
                        const float f = Synth::noteFrequency(one);
                        if (f <= 0.0f) {
                            std::fprintf(stderr, "%s: \"%s\" is no note\n", where.c_str(), one.c_str());
                            return false;
                        }
                        note.frequencies.push_back(f);
                        if (plus == std::string::npos) {
                            break;
                        }
                        from = plus + 1;
                    }
                }
                track.notes.push_back(note);
            }
            // Runs for notes, holds and rests alike; a rest does nothing but this.
            step += *steps;
        }
    }
    // Bar lengths are checked only at a "|", so an open last bar would otherwise go unmeasured.
    if (step != barStart) {
        std::fprintf(stderr, "%s: track %s does not end with \"|\"\n", where.c_str(), track.voice.c_str());
        return false;
    }
    track.totalSteps = step;
    mTracks.push_back(std::move(track));
    return true;
}

std::optional<TuneScore> TuneScore::parse(const std::vector<TextBlock>& blocks, const std::string& file)
{
    TuneScore score;
    for (const TextBlock& block : blocks) {
        const std::string where = file + ":" + std::to_string(block.line);
        // The conditional makes a temporary copy, which the reference keeps alive for this round
        // of the loop.
        const std::string& kind = block.header.empty() ? std::string() : block.header[0];
        if (kind == "tune") {
            // A missing option takes its default, while an unreadable one becomes 0 and fails the
            // range check below. These values are later divisors in secondsPerStep: tempo 120 with
            // 4 steps gives 60 / 120 / 4 = 0.125 s.
            score.mTempo = TextBlocks::toFloat(block.option("tempo").value_or("120")).value_or(0.0f);
            score.mBeatsPerBar = TextBlocks::toInt(block.option("beats").value_or("4")).value_or(0);
            score.mStepsPerBeat = TextBlocks::toInt(block.option("steps").value_or("4")).value_or(0);
            if (score.mTempo <= 0.0f || score.mBeatsPerBar < 1 || score.mStepsPerBeat < 1) {
                std::fprintf(stderr, "%s: bad tempo, beats or steps\n", where.c_str());
                return std::nullopt;
            }
        } else if (kind == "voice") {
            // One voice a line; consecutive voice lines form one block.
            if (!score.parseVoice(block, where)) {
                return std::nullopt;
            }
            for (const std::string& line : block.body) {
                // Each body line is wrapped as a block of its own so parseVoice can read it. It
                // carries the line of the block's header, so messages point there.
                const TextBlock voiceLine{TextBlocks::splitWords(line), {}, block.line};
                if (voiceLine.header.empty() || voiceLine.header[0] != "voice" || !score.parseVoice(voiceLine, where)) {
                    std::fprintf(stderr, "%s: expected one voice a line\n", where.c_str());
                    return std::nullopt;
                }
            }
        } else if (kind == "track") {
            if (!score.parseTrack(block, where)) {
                return std::nullopt;
            }
        } else {
            std::fprintf(stderr, "%s: unknown block \"%s\"\n", where.c_str(), kind.c_str());
            return std::nullopt;
        }
    }
    if (score.mTracks.empty()) {
        std::fprintf(stderr, "%s: no tracks\n", file.c_str());
        return std::nullopt;
    }
    // Any track could serve as the measure, since all must agree; a shorter one would leave a
    // silent gap in each round of the loop.
    score.mLoopSteps = score.mTracks.front().totalSteps;
    for (const ScoreTrack& track : score.mTracks) {
        if (track.totalSteps != score.mLoopSteps) {
            std::fprintf(stderr, "%s: track %s has %d steps, the first track %d\n", file.c_str(), track.voice.c_str(),
                         track.totalSteps, score.mLoopSteps);
            return std::nullopt;
        }
    }
    return score;
}

} // namespace assetgen
