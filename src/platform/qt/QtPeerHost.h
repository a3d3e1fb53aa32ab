// What a peer needs of whoever shows it.
#pragma once

namespace qtz {

class TControl;
class TCustomForm;

// What a peer needs of whoever shows it: the form host, or a host widget on its own.
class TQtPeerHost {
public:
    virtual ~TQtPeerHost() = default;
    // Control asked for a repaint, to run on Qt's next turn.
    virtual void RequestRepaint(TControl* Control) = 0;
    // The peer of Control is going with its control.
    virtual void PeerDestroyed(TControl* Control) = 0;
    // Runs the repaints asked for so far, at once.
    virtual void RepaintInvalidated() = 0;
    // Between these, a reaction of the model to Qt's input runs.
    virtual void ReactionStarted() = 0;
    virtual void ReactionEnded() = 0;
    // Tab or Backtab reached the window of Form: its tab order is mirrored again.
    virtual void ApplyTabOrder(TCustomForm* Form) { (void)Form; }
    // Whether the host stays when a peer goes, also in a reaction that deletes the peer; a
    // widget's own host goes with its one peer.
    virtual bool OutlivesPeers() const { return true; }
};

}  // namespace qtz
