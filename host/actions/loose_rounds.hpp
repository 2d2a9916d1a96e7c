// The loose rounds on hand of a gun loaded a round at a time (through the open action, into a
// tube): one count, kept with the gun as it changes, taken out of the box of rounds the first
// time the gun is loaded so.
#pragma once

namespace host {

class Host;

class LooseRounds {
  public:
    explicit LooseRounds(Host& host) : host_(host) {}
    // Reads the count kept with the gun; a gun never loaded before has `firstHandful` rounds on
    // hand, out of the box of rounds. A damaged count (said by the store) is left in the file
    // until a round is loaded.
    void start(int firstHandful);
    int count() const { return n_; }
    // One round from the hand into the gun; false with none on hand.
    bool takeOne();
    // One round out of the gun back into the hand.
    void putBackOne();
    // Keeps the count before the gun is taken down (a damaged stored count stays as it is).
    void save();

  private:
    Host& host_;
    int n_ = 0;
};

}  // namespace host
