#ifdef GL_ES
precision mediump float;
varying lowp vec4 v_color;
varying highp vec2 v_texcoord0;
#else
varying vec4 v_color;
varying vec2 v_texcoord0;
#endif
uniform sampler2D u_sampler0;
uniform sampler2D u_sampler1;
uniform sampler2D u_sampler2;
uniform vec4 u_anim;
void main()
{
    vec2 wave = vec2(sin(u_anim.x + v_texcoord0.y * 6.0), cos(u_anim.x + v_texcoord0.x * 6.0)) * 0.01 * u_anim.w;
    vec4 base = texture2D(u_sampler0, v_texcoord0 * u_anim.y + wave);
    vec4 foam = texture2D(u_sampler1, v_texcoord0 * u_anim.z - wave);
    vec4 depth = texture2D(u_sampler2, v_texcoord0);
    gl_FragColor = v_color * vec4(mix(base.rgb, foam.rgb, foam.a * 0.5) * depth.rgb, base.a);
}
